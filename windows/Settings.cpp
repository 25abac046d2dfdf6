#include "Settings.h"

#include "QtStrings.h"

#include <QSettings>

namespace {

const QString kAkzenteIgnorieren = QStringLiteral("Bewertung/AkzenteIgnorieren");
const QString kTippfehlerVerzeihen = QStringLiteral("Bewertung/TippfehlerVerzeihen");
const QString kNurFaellige = QStringLiteral("Abfrage/NurFaellige");
const QString kFrageVorlesen = QStringLiteral("Sprache/FrageVorlesen");

// On only as the program writes it: whatever else a damaged line holds
// means off.
bool isOn(const QSettings &ini, const QString &key)
{
    return ini.value(key).toString() == QStringLiteral("true");
}

} // namespace

Settings::Settings(const std::string &programFolder)
    : m_path(toQString(programFolder) + QStringLiteral("Merkulon.ini"))
{
    const QSettings ini(m_path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return;
    m_judging.ignoreAccents = isOn(ini, kAkzenteIgnorieren);
    m_judging.forgiveTypos = isOn(ini, kTippfehlerVerzeihen);
    m_nurFaellige = isOn(ini, kNurFaellige);
    m_readQuestions = isOn(ini, kFrageVorlesen);
}

void Settings::setJudging(const quiz::JudgingOptions &options)
{
    if (options == m_judging)
        return;
    m_judging = options;
    // An option that cannot be written still holds for this run.
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(kAkzenteIgnorieren, m_judging.ignoreAccents);
    ini.setValue(kTippfehlerVerzeihen, m_judging.forgiveTypos);
    ini.sync();
}

void Settings::setNurFaellige(bool on)
{
    setOption(kNurFaellige, m_nurFaellige, on);
}

void Settings::setReadQuestions(bool on)
{
    setOption(kFrageVorlesen, m_readQuestions, on);
}

void Settings::setOption(const QString &key, bool &held, bool on)
{
    if (on == held)
        return;
    held = on;
    // An option that cannot be written still holds for this run.
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(key, held);
    ini.sync();
}
