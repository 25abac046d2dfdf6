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

struct OnDisk
{
    wordlists::ExportedList list;
    std::string bildpfad;
};

// The dictionary as its file holds it, read as loading reads it: the one in
// memory may be shuffled by a quiz. The one place that knows how the reader
// is called.
std::optional<OnDisk> readAsStored(Dialogs &dialogs, QWidget *parent, const std::string &dicpfad)
{
    Datenrec d;
    const dic::LoadOutcome outcome = dic::dicladen(d, {}, dicpfad);
    dialogs.showMessages(parent, outcome.messages);
    if (outcome.result != dic::LoadResult::Loaded || outcome.readFailed)
        return std::nullopt;
    const QString title = QFileInfo(toQString(dicpfad)).completeBaseName();
    return OnDisk{{toUtf8(title), std::move(d.sprachbez1), std::move(d.sprachbez2), std::move(d.worte)},
                  std::move(d.bildpfad)};
}

} // namespace

void exportDictionary(Dialogs &dialogs, QWidget *parent, const std::string &dicpfad)
{
    std::optional<OnDisk> dictionary = readAsStored(dialogs, parent, dicpfad);
    if (!dictionary)
        return;
    // The dictionary's name with the ending of the filter chosen first; the
    // dialog changes the ending with the filter.
    const QString proposed =
        QDir::home().filePath(toQString(dictionary->list.title) + QStringLiteral(".csv"));
    const std::optional<Dialogs::SaveChoice> choice = dialogs.saveFile(parent, kTitle, proposed, kFilters);
    if (!choice || choice->filter < 0 || choice->filter >= kFilters.size())
        return;
    const std::string path = QFile::encodeName(choice->path).toStdString();
    if (wordlists::belongsToDictionary(path, dicpfad, dictionary->bildpfad)) {
        dialogs.warning(parent, toQString(wordlists::kOwnFiles));
        return;
    }
    std::optional<std::string> failure;
    try {
        const std::string bytes =
            wordlists::exportBytes(dictionary->list, static_cast<wordlists::ExportFormat>(choice->filter));
        failure = wordlists::writeExportFile(path, bytes);
    } catch (const std::bad_alloc &) {
        failure = std::string(dic::kOutOfMemory);
    }
    if (failure) {
        dialogs.warning(parent, toQString(std::string(wordlists::kExportFailed) + *failure));
        return;
    }
    dialogs.information(parent, toQString(wordlists::exportSummary(dictionary->list.entries.size())));
}
