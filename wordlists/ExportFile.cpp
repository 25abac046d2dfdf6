#include "ExportFile.h"

#include "AnkiExport.h"
#include "CsvExport.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "KvtmlExport.h"
#include "PosixIo.h"

#include <cerrno>
#include <filesystem>
#include <new>

#include <sys/stat.h>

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

namespace {

// 0 or the errno of the failure.
int replaceFile(const std::string &path, std::string_view bytes)
{
    if (const int e = posixio::mayReplace(path); e != 0)
        return e;
    // A file replaced keeps its permission bits; a new one gets those a plain
    // create would give it.
    struct stat st
    {
    };
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~posixio::currentUmask();
    posixio::AtomicFile file(path);
    if (const int e = file.create(mode); e != 0)
        return e;
    if (!posixio::writeAll(file.fd(), bytes))
        return errno;
    return file.commit(true);
}

} // namespace

std::optional<std::string> writeExportFile(const std::string &path, std::string_view bytes)
{
    int e = 0;
    try {
        e = replaceFile(path, bytes);
    } catch (const std::bad_alloc &) {
        return std::string(dic::kOutOfMemory);
    }
    if (e != 0)
        return failure::describeErrno(e);
    return std::nullopt;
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
