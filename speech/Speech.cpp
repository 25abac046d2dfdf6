#include "Speech.h"

#include "SpeechLanguage.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>

namespace speech {

// Makes the engine in the speech thread and tells the Speech that started it
// through a signal, which Qt drops once that Speech is gone.
class EngineHome : public QObject
{
    Q_OBJECT

  public:
    void makeEngine(const QString &name)
    {
        auto *engine = new QTextToSpeech(name, this);
        // The engine is in its error state both without a service and, with
        // one, when the desktop's locale names no language (the C locale):
        // only a service that lists its voices' languages can speak.
        emit engineMade(engine, !engine->availableLocales().isEmpty());
    }

  signals:
    void engineMade(QTextToSpeech *engine, bool available);
};

namespace {

// How long the end of the program waits for a service that has not answered.
constexpr int kEndWaitMs = 2000;

} // namespace

Speech::Speech(QString engine, QObject *parent) : QObject(parent), m_engineName(std::move(engine)) {}

Speech::~Speech()
{
    if (m_engineThread == nullptr)
        return;
    // The engine goes in its own thread, once that has made it.
    m_engineThread->quit();
    if (m_engineThread->wait(kEndWaitMs))
        delete m_engineThread;
    // else a service that never answers holds the thread; it ends with the
    // program, which does not wait for it.
}

void Speech::start()
{
    if (m_knowsAvailability || m_engineThread != nullptr)
        return;
    if (m_engineName.isEmpty()) {
        engineMade(nullptr, false);
        return;
    }
    m_engineThread = new QThread;
    m_engineThread->setObjectName(QStringLiteral("speech"));
    // The home, and the engine with it as its child, go when the thread ends.
    auto *home = new EngineHome;
    home->moveToThread(m_engineThread);
    connect(m_engineThread, &QThread::finished, home, &QObject::deleteLater);
    connect(home, &EngineHome::engineMade, this, &Speech::engineMade);
    m_engineThread->start();
    QMetaObject::invokeMethod(home, [home, name = m_engineName] { home->makeEngine(name); });
}

void Speech::engineMade(QTextToSpeech *engine, bool available)
{
    m_engine = engine;
    m_available = available;
    m_knowsAvailability = true;
    emit availabilityKnown(available);
}

void Speech::say(const QString &text, const QString &language)
{
    if (!m_available || text.isEmpty())
        return;
    // The language alone: a region the service has no voice for would put
    // the engine into its error state.
    const QLocale locale(QLocale::codeToLanguage(language, QLocale::ISO639Part1));
    QMetaObject::invokeMethod(m_engine, [engine = m_engine, text, locale] {
        if (engine->locale().language() != locale.language())
            engine->setLocale(locale);
        if (engine->state() == QTextToSpeech::Speaking)
            engine->stop();
        engine->say(text);
    });
}

void Speech::sayInLanguageOf(const QString &text, std::string_view label)
{
    say(text, languageForLabel(label, QLocale::system()));
}

} // namespace speech

#include "Speech.moc"
