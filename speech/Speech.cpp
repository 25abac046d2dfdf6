#include "Speech.h"

#include "SpeechLanguage.h"

#include <QLocale>
#include <QTextToSpeech>

namespace speech {

Speech::Speech(QString engine, QObject *parent) : QObject(parent), m_engineName(std::move(engine)) {}

Speech::~Speech() = default;

void Speech::start()
{
    if (m_engine != nullptr)
        return;
    if (!m_engineName.isEmpty()) {
        m_engine = new QTextToSpeech(m_engineName, this);
        // The engine is in its error state both without a service and, with
        // one, when the desktop's locale names no language (the C locale):
        // only a service that lists its voices' languages can speak.
        m_available = !m_engine->availableLocales().isEmpty();
    }
    emit availabilityKnown(m_available);
}

void Speech::say(const QString &text, const QString &language)
{
    if (!m_available || text.isEmpty())
        return;
    // The language alone: a region the service has no voice for would put
    // the engine into its error state.
    const QLocale locale(QLocale::codeToLanguage(language, QLocale::ISO639Part1));
    if (m_engine->locale().language() != locale.language())
        m_engine->setLocale(locale);
    if (m_engine->state() == QTextToSpeech::Speaking)
        m_engine->stop();
    m_engine->say(text);
}

void Speech::sayInLanguageOf(const QString &text, std::string_view label)
{
    say(text, languageForLabel(label, QLocale::system()));
}

} // namespace speech
