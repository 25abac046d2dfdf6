#include "DictionaryFile.h"

#include "Failure.h"
#include "PosixIo.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

using Fields = std::array<std::string_view, 4>;

// A TAB, CR or LF inside a field would break the line structure, and a
// Ctrl-Z would end the file for the reader: each is written as a blank.
constexpr bool breaksLines(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || c == kCtrlZ; }

constexpr std::array<char, 128> asciiWritten()
{
    std::array<char, 128> written{};
    for (unsigned c = 0; c < written.size(); ++c)
        written[c] = breaksLines(static_cast<unsigned char>(c)) ? ' ' : static_cast<char>(c);
    return written;
}

// The byte written for each ASCII byte, looked up rather than tested: the
// test on every byte of every field is the bulk of building a large file.
constexpr std::array<char, 128> kAsciiWritten = asciiWritten();

// Writes a field at p in the encoding. Returns the end, or nullptr when a
// character has no Windows-1252 byte.
char *writeField(char *p, std::string_view field, bool toWindows1252)
{
    const char *const text = field.data();
    const std::size_t size = field.size();
    for (std::size_t i = 0; i < size;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            *p++ = kAsciiWritten[c];
            ++i;
        } else if (!toWindows1252) {
            *p++ = static_cast<char>(c);
            ++i;
        } else {
            const std::size_t length = codepage::toWindows1252(field, i, *p++);
            if (length == 0)
                return nullptr;
            i += length;
        }
    }
    return p;
}

// Writes one line at p: every field followed by a TAB, then CR LF.
char *writeLine(char *p, const Fields &fields, bool toWindows1252)
{
    for (const std::string_view field : fields) {
        p = writeField(p, field, toWindows1252);
        if (p == nullptr)
            return nullptr;
        *p++ = '\t';
    }
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// A Windows-1252 dictionary is written back in Windows-1252 unless that
// cannot carry it: when a text holds a character Windows-1252 lacks, or when
// the bytes would all be valid UTF-8 (as "Ã¤" is), so that the reader would
// take the file for UTF-8 and read other characters. Then it is written as
// UTF-8, which always reads back as written.
std::string fileText(const Datenrec &d)
{
    if (d.kodierung == codepage::Encoding::Windows1252) {
        std::optional<std::string> text = dictionaryBytes(d, codepage::Encoding::Windows1252);
        if (text && codepage::detect(*text) == codepage::Encoding::Windows1252)
            return std::move(*text);
    }
    return *dictionaryBytes(d, codepage::Encoding::Utf8);
}

// Writes the text to a temporary file beside the dictionary, flushes it to
// disk and renames it over the dictionary. Returns 0 or the errno of the
// failure.
int replaceDictionary(const std::string &target, std::string_view text)
{
    std::string finalPath = target;
    std::error_code ec;
    if (std::filesystem::is_symlink(finalPath, ec)) {
        // Keep the link: replace the file it points to.
        const auto resolved = std::filesystem::canonical(finalPath, ec);
        if (!ec)
            finalPath = resolved.string();
    }
    struct stat st {};
    const mode_t mode = ::stat(finalPath.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                            : (0666 & ~posixio::currentUmask());
    posixio::ReplacingFile out(finalPath);
    if (const int e = out.create(mode); e != 0)
        return e;
    if (!posixio::writeAll(out.fd(), text))
        return errno;
    return out.commit(true);
}

} // namespace

std::optional<std::string> dictionaryBytes(const Datenrec &d, codepage::Encoding encoding)
{
    const bool toWindows1252 = encoding == codepage::Encoding::Windows1252;
    const Fields header = {d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"};
    // Room for the text in UTF-8; Windows-1252 never takes more bytes.
    std::size_t room = 4 + 2 + 2;
    for (const std::string_view field : header)
        room += field.size();
    for (const wortrec &w : d.worte)
        room += w.s1.size() + w.s2.size() + w.inf.size() + w.pic.size() + 4 + 2 + 1; // TABs, CR LF, a blank description
    std::string text(room, '\0');
    char *p = writeLine(text.data(), header, toWindows1252);
    if (p == nullptr)
        return std::nullopt;
    *p++ = '\r';
    *p++ = '\n';
    for (const wortrec &w : d.worte) {
        if (w.s1.empty() || w.s2.empty())
            continue;
        Fields fields = {w.s1, w.s2, w.inf, w.pic};
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        if (fields[2].empty() && !fields[3].empty())
            fields[2] = " ";
        p = writeLine(p, fields, toWindows1252);
        if (p == nullptr)
            return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(p - text.data()));
    return text;
}

SaveOutcome save2file(const Datenrec &d, const std::string &programFolder)
{
    SaveOutcome outcome;
    // The backup is complete and on disk before the dictionary is replaced.
    // It is written beside "dic.bak" and renamed over it, so a copy that
    // fails leaves the old backup as it was, and nothing later touches it.
    if (posixio::copyReplacing(d.dicpfad, backupPath(programFolder), true) != 0)
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});

    std::string failure;
    try {
        if (const int e = replaceDictionary(d.dicpfad, fileText(d)); e != 0)
            failure = failure::describeErrno(e);
    } catch (const std::bad_alloc &) {
        failure = kOutOfMemory;
    } catch (const std::length_error &) {
        failure = kOutOfMemory;
    }
    if (!failure.empty()) {
        outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + failure});
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

std::optional<std::string> createFromTemplate(const std::string &path)
{
    // Never through a link: the file belongs where its name says.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure::describeErrno(errno);
    posixio::Fd guard(fd);
    if (!posixio::writeAll(fd, kTemplate))
        return failure::describeErrno(errno);
    guard.fd = -1;
    if (::close(fd) != 0)
        return failure::describeErrno(errno);
    return std::nullopt;
}

} // namespace dic
