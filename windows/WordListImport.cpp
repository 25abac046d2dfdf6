#include "WordListImport.h"

#include "Dialogs.h"
#include "DictionaryFile.h"
#include "ImportWarnings.h"
#include "NewDictionary.h"
#include "QtStrings.h"
#include "WordListFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("Wortliste importieren");

const QStringList kFilters{
    QStringLiteral("Wortlisten (*.kvtml *.csv *.tsv *.txt)"),
    QStringLiteral("KVTML (*.kvtml)"),
    QStringLiteral("CSV (*.csv)"),
    QStringLiteral("Text (*.txt *.tsv)"),
    QStringLiteral("Alle Dateien (*)"),
};

constexpr std::string_view kWriteFailed = "Fehler beim Anlegen des Wörterbuches!\n\r";

QString firstRowQuestion(const wortrec &row)
{
    return QStringLiteral("Enthält die erste Zeile die Namen der beiden Sprachen?\n\r\"") +
           toQString(row.s1) + QStringLiteral("\" und \"") + toQString(row.s2) +
           QStringLiteral(
               "\"\n\rJa: sie werden die Abfragerichtungen. Nein: die Zeile wird der erste Eintrag.");
}

} // namespace

std::optional<ImportedDictionary> importWordList(Dialogs &dialogs, QWidget *parent,
                                                 const std::string &programFolder)
{
    const std::optional<QString> path = dialogs.openFile(parent, kTitle, kFilters);
    if (!path)
        return std::nullopt;
    wordlists::ReadOutcome outcome = wordlists::readWordListFile(pathBytes(*path));
    if (!outcome.failure.empty()) {
        dialogs.warning(parent, toQString(outcome.failure));
        return std::nullopt;
    }
    wordlists::WordList &list = outcome.list;
    if (list.uncertainFirstRow) {
        wordlists::takeFirstRow(list, dialogs.confirm(parent, firstRowQuestion(*list.uncertainFirstRow)));
        if (list.entries.empty()) {
            dialogs.warning(parent, toQString(wordlists::kNoEntries));
            return std::nullopt;
        }
    }
    const std::optional<std::string> name =
        askNewDictionaryName(dialogs, parent, programFolder, QFileInfo(*path).completeBaseName());
    if (!name)
        return std::nullopt;
    ImportedDictionary imported{*name, wordlists::summary(list)};
    // Written beside its name and given it only where no file stands there.
    if (const std::optional<std::string> failure =
            dic::writeNewDictionary(wordlists::dictionaryOf(std::move(list)), programFolder + *name)) {
        dialogs.warning(parent, toQString(std::string(kWriteFailed) + *failure));
        return std::nullopt;
    }
    return imported;
}
