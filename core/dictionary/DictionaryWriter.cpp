#include "DictionaryFile.h"

#include "AtomicFile.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <initializer_list>
#include <new>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

// Appends a field as it is written, followed by its TAB. A TAB, CR or LF in
// the field would split it and a Ctrl-Z would end the file for the reader,
// so each of them is written as a blank. False when a character has no
// Windows-1252 byte.
bool appendField(std::string &out, std::string_view field, dic::Encoding encoding)
{
    const std::size_t start = out.size();
    if (encoding == dic::Encoding::Utf8)
        out += field;
    else if (!dic::appendUtf8AsWindows1252(field, out))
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
bool appendLine(std::string &out, std::initializer_list<std::string_view> fields, dic::Encoding encoding)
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
std::string fileText(const Datenrec &d)
{
    if (d.kodierung == dic::Encoding::Windows1252) {
        std::optional<std::string> text = dictionaryBytes(d, dic::Encoding::Windows1252);
        if (text && dic::detect(*text) == dic::Encoding::Windows1252)
            return std::move(*text);
    }
    return *dictionaryBytes(d, dic::Encoding::Utf8);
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

// The most bytes d's text can take: its size in UTF-8, which Windows-1252
// never exceeds. Reserved at once, as a text of many megabytes that grows
// step by step is copied at every step.
std::size_t utf8SizeAtMost(const Datenrec &d)
{
    // The header with its titles, TABs and line ends.
    std::size_t size = d.sprachbez1.size() + d.sprachbez2.size() + 32;
    // Four TABs, CR LF and a blank for an empty description.
    for (const wortrec &w : d.worte)
        size += w.s1.size() + w.s2.size() + w.inf.size() + w.pic.size() + 7;
    return size;
}

} // namespace

std::optional<std::string> dictionaryBytes(const Datenrec &d, dic::Encoding encoding)
{
    std::string text;
    text.reserve(utf8SizeAtMost(d));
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

SaveOutcome save2file(const Datenrec &d, const std::string &programFolder)
{
    SaveOutcome outcome;
    // The backup is complete and on disk before the dictionary is replaced.
    // It is written beside "dic.bak" and renamed over it, so a copy that
    // fails leaves the old backup as it was, and nothing later touches it.
    int backup = 0;
    try {
        backup = os::copyReplacing(d.dicpfad, backupPath(programFolder), true);
    } catch (const std::bad_alloc &) {
        backup = ENOMEM;
    }
    if (backup != 0)
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});

    std::string failure;
    try {
        if (const int e = replaceDictionary(d.dicpfad, fileText(d)); e != 0)
            failure = os::describeErrno(e);
    } catch (const std::bad_alloc &) {
        failure = kOutOfMemory;
    }
    if (!failure.empty()) {
        outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + failure});
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

std::optional<std::string> writeNewDictionary(const Datenrec &d, const std::string &path)
{
    int e = 0;
    try {
        const std::string text = fileText(d);
        os::AtomicFile file(path);
        e = file.create(0666 & ~os::currentUmask());
        if (e == 0 && !os::writeAll(file.fd(), text))
            e = errno;
        if (e == 0)
            e = file.commitAsNew();
    } catch (const std::bad_alloc &) {
        return std::string(kOutOfMemory);
    }
    if (e != 0)
        return os::describeErrno(e);
    return std::nullopt;
}

std::optional<std::string> createFromTemplate(const std::string &path)
{
    // Never through a link: the file belongs where its name says.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return os::describeErrno(errno);
    os::Fd guard(fd);
    if (!os::writeAll(fd, kTemplate))
        return os::describeErrno(errno);
    guard.fd = -1;
    if (::close(fd) != 0)
        return os::describeErrno(errno);
    return std::nullopt;
}

} // namespace dic
