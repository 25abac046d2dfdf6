#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The speech service as the desktop runs it, started for one test with a
// configuration of its own in a temporary folder: a Unix socket there, sound
// to ALSA's null device, and one output module (sd_generic) that speaks by
// appending the language it was asked for, a TAB and the text to a file.
// The program finds it through SPEECHD_ADDRESS; a client library that cannot
// reach it starts no service of its own (autospawn is off in the folder's
// user configuration). Nothing outside the folder is touched.
class PrivateSpeechService
{
  public:
    // With `run` false only the environment is set: SPEECHD_ADDRESS names a
    // socket that nothing listens on.
    explicit PrivateSpeechService(bool run = true)
    {
        const QDir dir(m_folder.path());
        dir.mkpath(QStringLiteral("config/modules"));
        dir.mkpath(QStringLiteral("log"));
        dir.mkpath(QStringLiteral("user/speech-dispatcher"));
        write(QStringLiteral("user/speech-dispatcher/speechd.conf"), "DisableAutoSpawn\n");
        write(QStringLiteral("config/speechd.conf"), "AudioOutputMethod \"alsa\"\n"
                                                     "AudioALSADevice \"null\"\n"
                                                     "AddModule \"record\" \"sd_generic\" \"record.conf\"\n"
                                                     "DefaultModule record\n");
        // The module's command runs in a shell; the configuration reader
        // takes "\\" for one backslash.
        write(QStringLiteral("config/modules/record.conf"),
              "GenericExecuteSynth \"printf '%s\\\\t%s\\\\n' \\\"$LANGUAGE\\\" '$DATA' >> " +
                  spokenPath().toUtf8() +
                  "\"\n"
                  "GenericLanguage \"de\" \"de\" \"utf-8\"\n"
                  "GenericLanguage \"en\" \"en\" \"utf-8\"\n"
                  "GenericLanguage \"fr\" \"fr\" \"utf-8\"\n"
                  "AddVoice \"de\" \"MALE1\" \"de\"\n"
                  "AddVoice \"en\" \"MALE1\" \"en\"\n"
                  "AddVoice \"fr\" \"MALE1\" \"fr\"\n");
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + socketPath().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("user")).toUtf8());
        if (!run)
            return;
        // Single mode, in the foreground, so that the test ends it; it ends
        // itself a minute after its last client, should the test not.
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.setStandardOutputFile(dir.filePath(QStringLiteral("log/stdout.txt")));
        m_service.start(QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")),
                        {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("60"),
                         QStringLiteral("-C"), dir.filePath(QStringLiteral("config")), QStringLiteral("-c"),
                         QStringLiteral("unix_socket"), QStringLiteral("-S"), socketPath(),
                         QStringLiteral("-P"), dir.filePath(QStringLiteral("speechd.pid")),
                         QStringLiteral("-L"), dir.filePath(QStringLiteral("log"))});
        m_listening = m_service.waitForStarted(5000) &&
                      QTest::qWaitFor([this] { return QFileInfo::exists(socketPath()); }, 10000);
    }

    ~PrivateSpeechService()
    {
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            if (!m_service.waitForFinished(5000))
                m_service.kill();
            m_service.waitForFinished(5000);
        }
        if (m_silentSocket >= 0)
            ::close(m_silentSocket);
        qunsetenv("SPEECHD_ADDRESS");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // For a service made with `run` false: a socket at its address takes
    // connections and never answers, as a service that hangs. Closing it at
    // the end lets a client that still waits go on.
    bool listenWithoutAnswering()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
            return false;
        std::copy(path.begin(), path.end(), address.sun_path);
        m_silentSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return m_silentSocket >= 0 &&
               ::bind(m_silentSocket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
               ::listen(m_silentSocket, 8) == 0;
    }

    PrivateSpeechService(const PrivateSpeechService &) = delete;
    PrivateSpeechService &operator=(const PrivateSpeechService &) = delete;

    bool listening() const { return m_listening; }
    bool socketExists() const { return QFileInfo::exists(socketPath()); }

    // What reached the module, one "language TAB text" a line.
    QStringList spoken() const
    {
        QFile file(spokenPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until `count` texts were spoken, and a moment for the service to
    // tell the program it has ended the last. A test waits so before it reads
    // the next text, which would otherwise interrupt the one before, perhaps
    // before the module wrote it down.
    bool waitForSpoken(qsizetype count) const
    {
        const bool there = QTest::qWaitFor([&] { return spoken().size() >= count; }, 10000);
        QTest::qWait(200);
        return there;
    }

    // What was spoken once `count` texts were, and a moment later, so that
    // one too many would show.
    QStringList spokenOnceThere(qsizetype count) const
    {
        waitForSpoken(count);
        QTest::qWait(300);
        return spoken();
    }

  private:
    QString socketPath() const { return m_folder.filePath(QStringLiteral("speechd.sock")); }
    QString spokenPath() const { return m_folder.filePath(QStringLiteral("spoken.txt")); }

    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(m_folder.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir m_folder;
    QProcess m_service;
    bool m_listening = false;
    int m_silentSocket = -1;
};
