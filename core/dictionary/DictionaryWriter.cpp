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
#include <unistd.h>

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

// Hands each line of d's text in `encoding` to `take`, the header with the
// empty line after it first; stops where `take` returns false. False when a
// text has no Windows-1252 form or `take` stopped.
template <typename Take> bool forEachLine(const Dictionary &d, Encoding encoding, Take &&take)
{
    std::string line;
    if (!appendLine(line, {d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"}, encoding))
        return false;
    line += "\r\n";
    if (!take(std::string_view(line)))
        return false;
    for (const wortrec &w : d.worte) {
        // An entry without s1 or s2 is how the editor removes it.
        if (w.s1.empty() || w.s2.empty())
            continue;
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        const std::string_view inf = w.inf.empty() && !w.pic.empty() ? " " : std::string_view(w.inf);
        line.clear();
        if (!appendLine(line, {w.s1, w.s2, inf, w.pic}, encoding) || !take(std::string_view(line)))
            return false;
    }
    return true;
}

// Gathers bytes and writes them to a file a piece at a time, so that a save
// holds one piece of the text besides the dictionary. Keeps the errno of the
// first write that failed and writes nothing after it.
class PieceWriter
{
  public:
    explicit PieceWriter(int fd) : m_fd(fd) {}

    bool write(std::string_view bytes)
    {
        m_piece += bytes;
        return m_piece.size() < kPieceSize || flush() == 0;
    }

    // Writes what is gathered; 0 or the errno of the first failure.
    int flush()
    {
        if (m_failure == 0 && !os::writeAll(m_fd, m_piece))
            m_failure = errno;
        m_piece.clear();
        return m_failure;
    }

  private:
    static constexpr std::size_t kPieceSize = 256 * 1024;

    int m_fd;
    std::string m_piece;
    int m_failure = 0;
};

// Writes d's text to the new file fd. A Windows-1252 dictionary is written
// back in Windows-1252 unless that cannot carry it: when a text holds a
// character Windows-1252 lacks, or when the bytes would all be valid UTF-8
// (as "Ã¤" is), so that the reader would take the file for UTF-8 and read
// other characters. Then the file is written over as UTF-8, which always
// reads back as written. Returns 0 or the errno of the failure.
int writeText(int fd, const Dictionary &d)
{
    if (d.kodierung == Encoding::Windows1252) {
        PieceWriter out(fd);
        // As the reader decides, line by line: a line end is ASCII, so no
        // character's bytes go on across it.
        bool sawNonAscii = false;
        bool allUtf8 = true;
        const bool carried = forEachLine(d, Encoding::Windows1252, [&](std::string_view line) {
            if (allUtf8 && hasNonAscii(line)) {
                sawNonAscii = true;
                allUtf8 = isValidUtf8(line);
            }
            return out.write(line);
        });
        if (const int e = out.flush(); e != 0)
            return e;
        if (carried && !(sawNonAscii && allUtf8))
            return 0;
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
            return errno;
    }
    PieceWriter out(fd);
    forEachLine(d, Encoding::Utf8, [&](std::string_view line) { return out.write(line); });
    return out.flush();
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

// Writes d to a new file beside the dictionary, flushes it to disk and
// renames it over the dictionary, with the dictionary's permission bits.
// Returns 0 or the errno of the failure.
int replaceDictionary(const std::string &dicpfad, const Dictionary &d)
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
    if (const int e = writeText(file.fd(), d); e != 0)
        return e;
    return file.commit(true);
}

// Writes d's text as a new file at path that never replaces one standing
// there. Returns 0 or the errno of the failure.
int writeNewFile(const Dictionary &d, const std::string &path)
{
    os::AtomicFile file(path);
    if (const int e = file.create(0666 & ~os::currentUmask()); e != 0)
        return e;
    if (const int e = writeText(file.fd(), d); e != 0)
        return e;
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
    if (!forEachLine(d, encoding, [&](std::string_view line) {
            text += line;
            return true;
        }))
        return std::nullopt;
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
    if (const int e = os::errnoOf([&] { return replaceDictionary(path, d); }); e != 0) {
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
