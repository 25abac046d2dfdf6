#include "Settings.h"

#include "QtStrings.h"

#include <QSettings>

namespace {

const QString kAkzenteIgnorieren = QStringLiteral("Bewertung/AkzenteIgnorieren");
const QString kTippfehlerVerzeihen = QStringLiteral("Bewertung/TippfehlerVerzeihen");
const QString kNurFaellige = QStringLiteral("Abfrage/NurFaellige");
const QString kFrageVorlesen = QStringLiteral("Sprache/FrageVorlesen");
const QString kNurGanzeAntworten = QStringLiteral("Bewertung/NurGanzeAntworten");
const QString kLetztesLaden = QStringLiteral("Start/LetztesWoerterbuchLaden");
const QString kUebersicht = QStringLiteral("Start/UebersichtZeigen");
const QString kLetztesWoerterbuch = QStringLiteral("Start/LetztesWoerterbuch");
const QString kLetzteRichtung = QStringLiteral("Start/LetzteRichtung");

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
    m_options.judging.wholeAnswersOnly = isOn(ini, kNurGanzeAntworten);
    m_options.loadLastDictionary = isOn(ini, kLetztesLaden);
    m_options.overviewAtStart = isOn(ini, kUebersicht);
    m_options.lastDictionary.fileName = toUtf8(ini.value(kLetztesWoerterbuch).toString());
    // The first direction unless the second is written as the program writes it.
    m_options.lastDictionary.direction = ini.value(kLetzteRichtung).toString() == QStringLiteral("2") ? 2 : 1;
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
    // These two judging options go together, as they always have.
    const quiz::JudgingOptions &held = m_options.judging;
    const quiz::JudgingOptions &wanted = options.judging;
    if (wanted.ignoreAccents != held.ignoreAccents || wanted.forgiveTypos != held.forgiveTypos) {
        ini.setValue(kAkzenteIgnorieren, wanted.ignoreAccents);
        ini.setValue(kTippfehlerVerzeihen, wanted.forgiveTypos);
    }
    write(kNurGanzeAntworten, held.wholeAnswersOnly, wanted.wholeAnswersOnly);
    write(kNurFaellige, m_options.nurFaellige, options.nurFaellige);
    write(kFrageVorlesen, m_options.readQuestions, options.readQuestions);
    write(kLetztesLaden, m_options.loadLastDictionary, options.loadLastDictionary);
    write(kUebersicht, m_options.overviewAtStart, options.overviewAtStart);
    const LastDictionary &last = options.lastDictionary;
    if (last.fileName != m_options.lastDictionary.fileName)
        ini.setValue(kLetztesWoerterbuch, toQString(last.fileName));
    if (last.direction != m_options.lastDictionary.direction)
        ini.setValue(kLetzteRichtung, last.direction);
    ini.sync();
    m_options = options;
}
