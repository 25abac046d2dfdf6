#pragma once

#include <QObject>
#include <QString>

#include <string_view>

class QTextToSpeech;
class QThread;

namespace speech {

// Reads texts aloud through the desktop's speech service, as an ordinary
// client of it: the service's own settings (voice, rate, volume) are left as
// the user set them. The engine lives in a thread of its own: reaching the
// service, or starting it when it does not run, can take seconds, and the
// windows must not wait for it.
class Speech : public QObject
{
    Q_OBJECT

  public:
    // `engine` names the Qt TextToSpeech engine ("speechd": speech-dispatcher);
    // an empty name means a run without speech.
    explicit Speech(QString engine = QStringLiteral("speechd"), QObject *parent = nullptr);
    ~Speech() override;

    // Makes the engine, once, and returns at once; `availabilityKnown` tells
    // what came of it.
    void start();
    // Whether `availabilityKnown` has come.
    bool knowsAvailability() const { return m_knowsAvailability; }
    // The service answered and offers voices. False until then and whenever
    // the service could not be reached: nothing is said then.
    bool available() const { return m_available; }
    // Says `text` in `language` (ISO 639-1), interrupting whatever is still
    // being said. A language the service has no voice for is left to the
    // service's own fallback.
    void say(const QString &text, const QString &language);
    // Says `text` in the language its direction's label names, or else the
    // desktop's (see languageForLabel).
    void sayInLanguageOf(const QString &text, std::string_view label);

  signals:
    void availabilityKnown(bool available);

  private:
    void engineMade(QTextToSpeech *engine, bool available);

    QString m_engineName;
    // Made by start(); the engine lives in it.
    QThread *m_engineThread = nullptr;
    QTextToSpeech *m_engine = nullptr;
    bool m_knowsAvailability = false;
    bool m_available = false;
};

} // namespace speech
