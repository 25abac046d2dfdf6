#include "ExportFile.h"

#include "AnkiExport.h"
#include "AtomicFile.h"
#include "CsvExport.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "KvtmlExport.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace wordlists {

std::string exportBytes(const ExportedList &list, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Kvtml:
        return kvtmlText(list);
    case ExportFormat::Anki:
        return ankiText(list);
    case ExportFormat::Csv:
        break;
    }
    return csvText(list);
}

std::optional<std::string> writeExportFile(const std::string &path, std::string_view bytes)
{
    int e = 0;
    try {
        e = os::writeReplacing(path, bytes);
    } catch (const std::bad_alloc &) {
        return std::string(dic::kOutOfMemory);
    }
    if (e == 0)
        return std::nullopt;
    // "Datei nicht gefunden" would send the user looking for a file that was
    // never there: the folder chosen is what is missing.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (e == ENOENT && !folder.empty() && !std::filesystem::exists(folder, ec) && !ec)
        return "Der Ordner " + folder.string() + " existiert nicht.";
    return os::describeErrno(e);
}

bool belongsToDictionary(const std::string &path, const std::string &dicpfad, const std::string &bildpfad)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links and "..", resolved as far as the path exists.
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    if (target == fs::weakly_canonical(dicpfad, ec))
        return true;
    const fs::path pictures = fs::weakly_canonical(bildpfad, ec);
    for (fs::path folder = target; !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        if (folder == pictures)
            return true;
    }
    return false;
}

std::string exportSummary(std::size_t entries)
{
    return std::to_string(entries) + " Einträge exportiert.";
}

} // namespace wordlists
