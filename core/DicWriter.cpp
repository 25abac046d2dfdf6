#include "DicFormat.h"

#include "Failure.h"
#include "PosixIo.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

// A TAB, CR or LF inside a field would break the line structure, and a
// Ctrl-Z would end the file for the reader.
bool breaksLines(unsigned char c) { return c < 32 && (c == '\t' || c == '\r' || c == '\n' || c == kCtrlZ); }

// Appends a field in the encoding, with a blank for each byte that breaks
// lines. False when a character has no Windows-1252 byte.
bool appendField(std::string &out, std::string_view field, codepage::Encoding encoding)
{
    const bool toWindows1252 = encoding == codepage::Encoding::Windows1252;
    const std::size_t start = out.size();
    out.resize(start + field.size()); // Windows-1252 never takes more bytes than UTF-8
    char *p = out.data() + start;
    for (std::size_t i = 0; i < field.size();) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x80 || !toWindows1252) {
            *p++ = breaksLines(c) ? ' ' : static_cast<char>(c);
            ++i;
        } else {
            const std::size_t length = codepage::toWindows1252(field, i, *p++);
            if (length == 0)
                return false;
            i += length;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return true;
}

// Appends one line: every field followed by a TAB, then CR LF.
bool appendLine(std::string &out, const wortrec::Texts &fields, codepage::Encoding encoding)
{
    for (const std::string_view field : fields) {
        if (!appendField(out, field, encoding))
            return false;
        out.push_back('\t');
    }
    out.append("\r\n");
    return true;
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
    std::size_t most = 64 + d.sprachbez1.size() + d.sprachbez2.size();
    for (const wortrec &w : d.worte)
        most += w.joined().size() + 7; // four TABs, CR LF, a blank description
    std::string text;
    text.reserve(most);
    if (!appendLine(text, {d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"}, encoding))
        return std::nullopt;
    text.append("\r\n");
    for (const wortrec &w : d.worte) {
        if (w.s1().empty() || w.s2().empty())
            continue;
        wortrec::Texts fields = w.texts();
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        if (fields[2].empty() && !fields[3].empty())
            fields[2] = " ";
        if (!appendLine(text, fields, encoding))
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
