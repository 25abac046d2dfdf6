#include "DictionaryFile.h"

#include "AtomicFile.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <initializer_list>

#include <stdlib.h>
#include <sys/stat.h>

namespace dic {

namespace {

// Appends a field as it is written, followed by its TAB. A TAB, CR or LF in
// the field would split it and a Ctrl-Z would end the file for the reader,
// so each of them is written as a blank. False when a character has no
// Windows-1252 byte.
bool appendField(std::string &out, std::string_view field, Encoding encoding)
{
    const std::size_t start = out.size();
    if (encoding == Encoding::Utf8)
        out += field;
    else if (!appendUtf8AsWindows1252(field, out))
        return false;
    // These are ASCII bytes in either encoding, never part of another
    // character's bytes.
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return text::breaksLine(static_cast<unsigned char>(c)) || c == kCtrlZ; }, ' ');
    out += '\t';
    return true;
}

// Every field is followed by a TAB, the last one too; the line ends in CR LF.
bool appendLine(std::string &out, std::initializer_list<std::string_view> fields, Encoding encoding)
{
    for (const std::string_view field : fields) {
        if (!appendField(out, field, encoding))
            return false;
    }
    out += "\r\n";
    return true;
}

// A Windows-1252 dictionary is written back in Windows-1252 unless that
// cannot carry it: when a text holds a character Windows-1252 lacks, or when
// the bytes would all be valid UTF-8 (as "Ã¤" is), so that the reader would
// take the file for UTF-8 and read other characters. Then it is written as
// UTF-8, which always reads back as written.
std::string fileText(const Dictionary &d)
{
    if (d.kodierung == Encoding::Windows1252) {
        std::optional<std::string> text = dictionaryBytes(d, Encoding::Windows1252);
        if (text && detect(*text) == Encoding::Windows1252)
            return std::move(*text);
    }
    return *dictionaryBytes(d, Encoding::Utf8);
}

// The file a save replaces: the dictionary's own, or the one that a link
// named like the dictionary points at, so that the link stays a link. Where
// nothing stands at the end of the path (a dangling link included), the file
// is made there. Returns 0 or the errno of the failure.
int fileBehind(const std::string &dicpfad, std::string &path)
{
    char resolved[PATH_MAX];
    if (::realpath(dicpfad.c_str(), resolved) != nullptr)
        path = resolved;
    else if (errno == ENOENT)
        path = dicpfad;
    else
        return errno;
    return 0;
}

// Writes the text to a new file beside the dictionary, flushes it to disk and
// renames it over the dictionary, with the dictionary's permission bits.
// Returns 0 or the errno of the failure.
int replaceDictionary(const std::string &dicpfad, std::string_view text)
{
    std::string path;
    if (const int e = fileBehind(dicpfad, path); e != 0)
        return e;
    if (const int e = os::mayReplace(path); e != 0)
        return e;
    struct stat st
    {
    };
    mode_t mode = 0666 & ~os::currentUmask(); // a new file's
    if (::stat(path.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else if (errno != ENOENT)
        return errno;
    os::AtomicFile file(path);
    if (const int e = file.create(mode); e != 0)
        return e;
    if (!os::writeAll(file.fd(), text))
        return errno;
    return file.commit(true);
}

// Writes d's text as a new file at path that never replaces one standing
// there. Returns 0 or the errno of the failure.
int writeNewFile(const Dictionary &d, const std::string &path)
{
    const std::string text = fileText(d);
    os::AtomicFile file(path);
    if (const int e = file.create(0666 & ~os::currentUmask()); e != 0)
        return e;
    if (!os::writeAll(file.fd(), text))
        return errno;
    return file.commitAsNew();
}

bool isFolder(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::optional<std::string> dictionaryBytes(const Dictionary &d, Encoding encoding)
{
    std::string text;
    if (!appendLine(text, {d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"}, encoding))
        return std::nullopt;
    text += "\r\n";
    for (const wortrec &w : d.worte) {
        // An entry without s1 or s2 is how the editor removes it.
        if (w.s1.empty() || w.s2.empty())
            continue;
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        const std::string_view inf = w.inf.empty() && !w.pic.empty() ? " " : std::string_view(w.inf);
        if (!appendLine(text, {w.s1, w.s2, inf, w.pic}, encoding))
            return std::nullopt;
    }
    return text;
}

SaveOutcome save2file(const Dictionary &d, const std::string &path, const std::string &programFolder)
{
    SaveOutcome outcome;
    // The backup is complete and on disk before the dictionary is replaced.
    // It is written beside "dic.bak" and renamed over it, so a copy that
    // fails leaves the old backup as it was, and nothing later touches it.
    if (os::errnoOf([&] { return os::copyReplacing(path, backupPath(programFolder), true); }) != 0)
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});
    if (const int e = os::errnoOf([&] { return replaceDictionary(path, fileText(d)); }); e != 0) {
        outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + describeFailure(e)});
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

std::optional<std::string> writeNewDictionary(const Dictionary &d, const std::string &path)
{
    if (const int e = os::errnoOf([&] { return writeNewFile(d, path); }); e != 0)
        return describeFailure(e);
    return std::nullopt;
}

Dictionary emptyDictionary()
{
    return {"[]", "[]", {}, Encoding::Windows1252};
}

std::optional<std::string> createFromTemplate(const std::string &path)
{
    int e = os::errnoOf([&] { return writeNewFile(emptyDictionary(), path); });
    // A folder of that name is what is in the way, not a file.
    if (e == EEXIST && isFolder(path))
        e = EISDIR;
    if (e != 0)
        return describeFailure(e);
    return std::nullopt;
}

} // namespace dic
