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
    m_options.judging.ignoreAccents = isOn(ini, kAkzenteIgnorieren);
    m_options.judging.forgiveTypos = isOn(ini, kTippfehlerVerzeihen);
    m_options.nurFaellige = isOn(ini, kNurFaellige);
    m_options.readQuestions = isOn(ini, kFrageVorlesen);
}

void Settings::setOptions(const Options &options)
{
    if (options == m_options)
        return;
    // An option that cannot be written still holds for this run.
    QSettings ini(m_path, QSettings::IniFormat);
    const auto write = [&ini](const QString &key, bool held, bool wanted) {
        if (held != wanted)
            ini.setValue(key, wanted);
    };
    // The judging options go together, as they always have.
    if (options.judging != m_options.judging) {
        ini.setValue(kAkzenteIgnorieren, options.judging.ignoreAccents);
        ini.setValue(kTippfehlerVerzeihen, options.judging.forgiveTypos);
    }
    write(kNurFaellige, m_options.nurFaellige, options.nurFaellige);
    write(kFrageVorlesen, m_options.readQuestions, options.readQuestions);
    ini.sync();
    m_options = options;
}
