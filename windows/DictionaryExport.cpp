/*
 * Turns a dictionary into a file of another format in one pass: the target is asked for, checked
 * against the dictionary's own files, filled and reported on. The bytes are built whole before
 * writing begins, so memory running out while they are built leaves the target untouched. A
 * cancelled dialog ends it silently.
 */
#include "DictionaryExport.h"

#include "Dialogs.h"
#include "DictionaryFile.h"
#include "ExportFile.h"
#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Wörterbuch exportieren");

// In the order of wordlists::ExportFormat.
const QStringList kFilters{
    QStringLiteral("Tabelle, CSV (*.csv)"),
    QStringLiteral("KVTML für KWordQuiz und Parley (*.kvtml)"),
    QStringLiteral("Anki-Text (*.txt)"),
};

} // namespace

void exportDictionary(Dialogs &dialogs, QWidget *parent, const dic::Dictionary &d,
                      const dic::Location &location)
{
    const QString title = QFileInfo(toQString(location.dicpfad)).completeBaseName();
    const wordlists::ExportedList list{toUtf8(title), d.sprachbez1, d.sprachbez2, d.worte};
    // The dictionary's name with the ending of the filter chosen first; the
    // dialog changes the ending with the filter.
    const QString proposed = QDir::home().filePath(title + QStringLiteral(".csv"));
    const std::optional<Dialogs::SaveChoice> choice = dialogs.saveFile(parent, kTitle, proposed, kFilters);
    // The index is cast to an ExportFormat below, so one outside the filters offered counts as a
    // cancelled dialog.
    if (!choice || choice->filter < 0 || choice->filter >= kFilters.size())
        return;
    const std::string path = QFile::encodeName(choice->path).toStdString();
    if (wordlists::belongsToDictionary(path, location.dicpfad, location.bildpfad)) {
        dialogs.warning(parent, toQString(wordlists::kOwnFiles));
        return;
    }
    // Empty means success; running out of memory and a failed write both fill it, so one warning
    // below serves both.
    std::optional<std::string> failure;
    try {
        const std::string bytes =
            wordlists::exportBytes(list, static_cast<wordlists::ExportFormat>(choice->filter));
        failure = wordlists::writeExportFile(path, bytes);
    } catch (const std::bad_alloc &) {
        failure = std::string(dic::kOutOfMemory);
    }
    if (failure) {
        dialogs.warning(parent, toQString(std::string(wordlists::kExportFailed) + *failure));
        return;
    }
    dialogs.information(parent, toQString(wordlists::exportSummary(list.entries.size())));
}
