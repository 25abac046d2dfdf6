#include "DicFormat.h"

#include "ByteScan.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

using posixio::currentUmask;
using posixio::Fd;
using posixio::readSome;
using posixio::writeAll;

constexpr std::size_t kChunk = 1 << 20;
constexpr char kCtrlZ = 26;
// Bytes of the read buffer past the chunk, so that 64 bytes can be looked at
// from any position in it.
constexpr std::size_t kLookAhead = 64;

using Views = std::array<std::string_view, 4>;

// zeileteilen without copying: views into the line.
Views splitViews(std::string_view line)
{
    Views fields;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size() && count < fields.size()) {
        if (line[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t end = bytescan::findTab(line, i);
        fields[count++] = line.substr(i, end - i);
        i = end;
    }
    return fields;
}

// First pass: the encoding and the number of lines, so that the second pass
// decodes right away and the entry list is allocated once. Stops at Ctrl-Z.
struct Survey
{
    codepage::Encoding encoding = codepage::Encoding::Windows1252;
    bool ascii = true; // nothing to decode
    std::size_t lines = 0;
};

bool survey(int fd, Survey &out, std::string &buffer)
{
    codepage::Utf8Validator validator;
    bool previousWasCr = false;
    for (;;) {
        const ssize_t got = readSome(fd, buffer.data(), buffer.size() - kLookAhead);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        const std::size_t stop = chunk.find(kCtrlZ);
        const bool ended = stop != std::string_view::npos;
        if (ended)
            chunk = chunk.substr(0, stop);
        validator.feed(chunk);
        out.lines += bytescan::countLineEnds(chunk, previousWasCr);
        if (ended)
            break;
    }
    out.lines += 1;
    out.encoding = validator.valid() && validator.sawNonAscii() ? codepage::Encoding::Utf8
                                                                 : codepage::Encoding::Windows1252;
    out.ascii = !validator.sawNonAscii();
    return true;
}

// Takes the lines of the file one by one, as UTF-8: the first non-empty one
// is the header, every later one an entry.
class LineSink
{
public:
    LineSink(Datenrec &d, LoadOutcome &outcome) : m_d(d), m_outcome(outcome) {}

    // Takes one line. Returns false when reading must stop (header
    // rejected).
    bool take(std::string_view rawLine)
    {
        const std::string_view line = text::trimView(rawLine);
        if (line.empty())
            return true;
        return takeFields(splitViews(line), false);
    }

    // The same for the line that starts at p and ends at byte end (below
    // 64), from the classes of the 64 bytes at p: trimmed and split at its
    // tabs without another look at its bytes. The 64 bytes past the line's
    // end can be read too.
    bool takeShort(const char *p, const bytescan::Classes &c, std::size_t end)
    {
        const std::uint64_t content = ~c.blanks & ((std::uint64_t{1} << end) - 1);
        if (content == 0)
            return true;
        std::size_t pos = static_cast<std::size_t>(std::countr_zero(content));
        const std::size_t last = 64 - static_cast<std::size_t>(std::countl_zero(content)); // one past
        const auto below = [](std::size_t i) { return (std::uint64_t{1} << i) - 1; };
        std::uint64_t tabs = c.tabs & below(last) & ~below(pos);
        Views f;
        std::size_t count = 0;
        while (count < f.size()) {
            const std::size_t stop = tabs != 0 ? static_cast<std::size_t>(std::countr_zero(tabs)) : last;
            if (stop > pos)
                f[count++] = std::string_view(p + pos, stop - pos);
            if (tabs == 0)
                break;
            tabs &= tabs - 1;
            pos = stop + 1;
        }
        return takeFields(f, true);
    }

private:
    bool takeFields(const Views &f, bool padded)
    {
        if (!m_headerSeen) {
            m_headerSeen = true;
            if (!isHeaderField(f[0]) || !isHeaderField(f[1]) || !isHeaderField(f[2])) {
                m_outcome.messages.push_back({MessageKind::Warning, std::string(kHeaderRejected)});
                m_outcome.result = LoadResult::HeaderRejected;
                return false;
            }
            m_d.sprachbez1 = std::string(f[0]);
            m_d.sprachbez2 = std::string(f[1]);
            return true;
        }
        if (padded)
            m_d.worte.emplace_back(f, wortrec::padded);
        else
            m_d.worte.emplace_back(f);
        return true;
    }

    Datenrec &m_d;
    LoadOutcome &m_outcome;
    bool m_headerSeen = false;
};

void reportReadFailure(LoadOutcome &outcome, int errnoValue)
{
    outcome.messages.push_back(
        {MessageKind::Warning, std::string(kReadFailed) + failure::describeErrno(errnoValue)});
}

// Second pass: decodes each chunk read to UTF-8 when the file is
// Windows-1252 with bytes to decode, splits it at CR and LF and hands each
// line over. Returns false with errno set on a read failure.
bool readLines(int fd, LineSink &sink, std::string &buffer, bool decode)
{
    // Tabs, line ends and Ctrl-Z are the same bytes in both encodings, and
    // a Windows-1252 byte decodes on its own, so decoding a chunk at once
    // changes no line; the decoded chunk keeps the read buffer's look-ahead.
    std::string decoded;
    if (decode)
        decoded.resize(3 * (buffer.size() - kLookAhead) + codepage::kDecodeSlack + kLookAhead);
    std::string carry; // the start of a line cut at the chunk end
    for (;;) {
        const ssize_t got = readSome(fd, buffer.data(), buffer.size() - kLookAhead);
        if (got < 0)
            return false;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        const std::size_t stop = chunk.find(kCtrlZ);
        const bool ended = got == 0 || stop != std::string_view::npos;
        if (stop != std::string_view::npos)
            chunk = chunk.substr(0, stop);
        if (decode)
            chunk = std::string_view(decoded.data(), codepage::decodeWindows1252(chunk, decoded.data()));
        std::size_t start = 0;
        while (start < chunk.size()) {
            if (carry.empty()) {
                // Most lines are shorter than 64 bytes and are taken from one
                // look at the 64 bytes at their start; the buffer has room to
                // read them from anywhere in the chunk.
                const bytescan::Classes c = bytescan::classify64(chunk.data() + start);
                const std::size_t left = chunk.size() - start;
                const std::uint64_t ends =
                    left < 64 ? c.lineEnds & ((std::uint64_t{1} << left) - 1) : c.lineEnds;
                if (ends != 0) {
                    const auto end = static_cast<std::size_t>(std::countr_zero(ends));
                    if (!sink.takeShort(chunk.data() + start, c, end))
                        return true;
                    start += end + 1;
                    // The empty line between CR and LF needs no look.
                    if (chunk[start - 1] == '\r' && start < chunk.size() && chunk[start] == '\n')
                        ++start;
                    continue;
                }
            }
            const std::size_t end = start + bytescan::findLineEnd(chunk.substr(start));
            if (end == chunk.size())
                break;
            std::string_view line = chunk.substr(start, end - start);
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            const bool goOn = sink.take(line);
            carry.clear();
            if (!goOn)
                return true;
            start = end + 1;
        }
        carry.append(chunk.substr(start));
        if (ended) {
            sink.take(carry);
            return true;
        }
    }
}

// A large dictionary's entry list is one block of a hundred megabytes and
// more, filled front to back right after it is reserved. Backing it with huge
// pages saves the kernel hundreds of thousands of page faults; it is only a
// hint, and blocks below a few megabytes are left alone.
void adviseHugePages([[maybe_unused]] const void *block, [[maybe_unused]] std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = 2u << 20;
    if (bytes < 4 * kHuge)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHuge - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}

std::string programFolderPart(const std::string &path)
{
    const auto slash = path.rfind(kSeparator);
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// What producing the file text came to.
enum class Produced { Done, NotEncodable, FlushFailed };

// The file text, written through a pointer into a buffer of about a chunk;
// room for a whole line is made before the line is written.
class Output
{
public:
    Output() : m_buffer(std::min<std::size_t>(kChunk, 64 * 1024) + 4096, '\0') {}

    std::string_view text() const { return {m_buffer.data(), m_used}; }
    bool full() const { return m_used >= kChunk; }
    void clear() { m_used = 0; }

    // Writes one line of four fields, each followed by a TAB, and CR LF.
    // False when a text has no Windows-1252 form.
    bool line(codepage::Encoding encoding, const wortrec::Texts &fields)
    {
        bool high = false;
        bool control = false;
        for (std::string_view f : fields) {
            high = high || bytescan::hasHighByte(f);
            control = control || bytescan::hasControlByte(f);
        }
        return line(encoding == codepage::Encoding::Windows1252 && high, control, fields);
    }

    // The same for an entry, whose texts lie one after the other: they are
    // looked at as one.
    bool entry(codepage::Encoding encoding, const wortrec &w)
    {
        wortrec::Texts fields = w.texts();
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        if (fields[2].empty() && !fields[3].empty())
            fields[2] = " ";
        const std::string_view all = w.joined();
        return line(encoding == codepage::Encoding::Windows1252 && bytescan::hasHighByte(all),
                    bytescan::hasControlByte(all), fields);
    }

    void emptyLine()
    {
        // Every line leaves room for these two bytes.
        m_buffer[m_used++] = '\r';
        m_buffer[m_used++] = '\n';
    }

private:
    // `encode`: some text has bytes to encode to Windows-1252; `control`:
    // some text holds a control byte.
    bool line(bool encode, bool control, const wortrec::Texts &fields)
    {
        std::size_t most = 2 + 2; // CR LF, and room for an empty line after
        for (std::string_view f : fields)
            most += f.size() + 1; // Windows-1252 never needs more bytes than UTF-8
        if (m_used + most > m_buffer.size())
            m_buffer.resize(std::max(m_used + most, std::min(2 * m_buffer.size(), kChunk + 4096)));
        char *p = m_buffer.data() + m_used;
        for (std::string_view f : fields) {
            char *const start = p;
            if (!encode || !bytescan::hasHighByte(f)) {
                bytescan::copySmall(p, f.data(), f.size());
                p += f.size();
            } else {
                std::size_t written = 0;
                if (!codepage::encodeWindows1252(f, p, written))
                    return false;
                p += written;
            }
            if (control)
                blankControls(start, p);
            *p++ = '\t';
        }
        *p++ = '\r';
        *p++ = '\n';
        m_used = static_cast<std::size_t>(p - m_buffer.data());
        return true;
    }

    // A TAB, CR or LF inside a field would break the line structure, and a
    // Ctrl-Z would end the file for the reader: each is written as a blank.
    static void blankControls(char *from, char *to)
    {
        for (char *q = from; q != to; ++q) {
            if (*q == '\t' || *q == '\r' || *q == '\n' || *q == kCtrlZ)
                *q = ' ';
        }
    }

    std::string m_buffer;
    std::size_t m_used = 0;
};

// Builds the file text piece by piece and hands each full chunk to `flush`.
template <typename Flush>
Produced produce(const Datenrec &d, codepage::Encoding encoding, Flush &&flush)
{
    Output out;
    if (!out.line(encoding, wortrec::Texts{d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"}))
        return Produced::NotEncodable;
    out.emptyLine();
    for (const wortrec &w : d.worte) {
        if (w.s1().empty() || w.s2().empty())
            continue;
        if (!out.entry(encoding, w))
            return Produced::NotEncodable;
        if (out.full()) {
            if (!flush(out.text()))
                return Produced::FlushFailed;
            out.clear();
        }
    }
    return flush(out.text()) ? Produced::Done : Produced::FlushFailed;
}

// Starts writing a chunk to disk while the next one is being built, so that
// the final flush finds little left to do. Only a hint: fsync reports.
void startWriteback([[maybe_unused]] int fd, [[maybe_unused]] off_t offset, [[maybe_unused]] std::size_t bytes)
{
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, offset, static_cast<off_t>(bytes), SYNC_FILE_RANGE_WRITE);
#endif
}

// Writes the text to a temporary file beside `target`, flushes it to disk and
// renames it over target. Returns 0 or the errno of the failure.
//
// A Windows-1252 dictionary is written back in Windows-1252 unless that
// cannot carry it: when a text holds a character Windows-1252 lacks, or when
// the bytes would all be valid UTF-8 (as "Ã¤" is), so that the reader would
// take the file for UTF-8 and read other characters. Then it is written as
// UTF-8, which always reads back as written.
int replaceFileSafely(const std::string &target, const Datenrec &d, codepage::Encoding encoding)
{
    std::string finalPath = target;
    std::error_code ec;
    if (std::filesystem::is_symlink(finalPath, ec)) {
        // Keep the link: replace the file it points to.
        const auto resolved = std::filesystem::canonical(finalPath, ec);
        if (!ec)
            finalPath = resolved.string();
    }

    std::string tempPath = programFolderPart(finalPath) + ".merkulon-XXXXXX";
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    Fd guard(fd);
    auto fail = [&](int e) {
        ::unlink(tempPath.c_str());
        return e;
    };

    struct stat st {};
    const mode_t mode = ::stat(finalPath.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                            : (0666 & ~currentUmask());
    if (::fchmod(fd, mode) != 0)
        return fail(errno);

    int writeErrno = 0;
    auto writeAs = [&](codepage::Encoding as, bool &readsAsUtf8) {
        codepage::Utf8Validator validator;
        off_t offset = 0;
        const Produced produced = produce(d, as, [&](std::string_view bytes) {
            if (as == codepage::Encoding::Windows1252)
                validator.feed(bytes);
            if (!writeAll(fd, bytes)) {
                writeErrno = errno;
                return false;
            }
            startWriteback(fd, offset, bytes.size());
            offset += static_cast<off_t>(bytes.size());
            return true;
        });
        readsAsUtf8 = validator.valid() && validator.sawNonAscii();
        return produced;
    };
    bool readsAsUtf8 = false;
    Produced produced = writeAs(encoding, readsAsUtf8);
    if (produced == Produced::NotEncodable || (produced == Produced::Done && readsAsUtf8)) {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) < 0)
            return fail(errno);
        produced = writeAs(codepage::Encoding::Utf8, readsAsUtf8);
    }
    if (produced != Produced::Done)
        return fail(writeErrno != 0 ? writeErrno : EILSEQ);
    if (::fsync(fd) != 0)
        return fail(errno);
    guard.fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(tempPath.c_str(), finalPath.c_str()) != 0)
        return fail(errno);

    // Make the rename itself durable; the data is safe either way.
    const int dirFd = ::open(programFolderPart(finalPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

} // namespace

Felder zeileteilen(std::string_view line)
{
    const Views v = splitViews(line);
    return {std::string(v[0]), std::string(v[1]), std::string(v[2]), std::string(v[3])};
}

bool isHeaderField(std::string_view field)
{
    return !field.empty() && field.front() == '[' && field.back() == ']';
}

LoadOutcome dicladen(Datenrec &d, const std::string &programFolder, const std::string &choice)
{
    LoadOutcome outcome;
    if (text::trimView(choice).empty())
        return outcome;

    d.worte.clear();
    setPathsFor(d, programFolder, choice);
    outcome.result = LoadResult::Loaded;

    const int fd = ::open(d.dicpfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reportReadFailure(outcome, errno);
        return outcome;
    }
    Fd guard(fd);
    // Chunks of 1 MiB; a small file needs no more than its size.
    struct stat st {};
    const std::size_t chunk = ::fstat(fd, &st) == 0 && st.st_size >= 0
                                  ? std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 4096, kChunk)
                                  : kChunk;
    std::string buffer(chunk + kLookAhead, '\0');

    Survey s;
    if (!survey(fd, s, buffer) || ::lseek(fd, 0, SEEK_SET) < 0) {
        reportReadFailure(outcome, errno);
        return outcome;
    }
    d.kodierung = s.encoding;
    try {
        d.worte.reserve(s.lines);
        adviseHugePages(d.worte.data(), d.worte.capacity() * sizeof(wortrec));
    } catch (const std::bad_alloc &) {
        // Empty lines count as lines too: a file of little else may ask for
        // far more than its entries need. The list then grows as it fills.
    } catch (const std::length_error &) {
    }

    LineSink sink(d, outcome);
    if (!readLines(fd, sink, buffer, s.encoding == codepage::Encoding::Windows1252 && !s.ascii))
        reportReadFailure(outcome, errno);
    if (outcome.result == LoadResult::HeaderRejected)
        d.worte.clear();
    if (d.worte.capacity() > 2 * d.worte.size() + 16)
        d.worte.shrink_to_fit();
    return outcome;
}

std::optional<std::string> dictionaryBytes(const Datenrec &d, codepage::Encoding encoding)
{
    std::string all;
    const Produced produced = produce(d, encoding, [&](std::string_view bytes) {
        all.append(bytes);
        return true;
    });
    if (produced != Produced::Done)
        return std::nullopt;
    return all;
}

namespace {

// Saving never writes into the old dictionary file: the new one is renamed
// over it. So a second name for the old file is as good a backup as a copy,
// and costs nothing however large the dictionary. Where the file system
// has no hard links, the file is copied.
bool makeBackup(const std::string &dicpfad, const std::string &backup)
{
    const std::string temp = backup + ".neu";
    ::unlink(temp.c_str());
    if (::linkat(AT_FDCWD, dicpfad.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        const bool renamed = ::rename(temp.c_str(), backup.c_str()) == 0;
        // rename leaves both names when they already name the same file.
        ::unlink(temp.c_str());
        if (renamed)
            return true;
    }
    return posixio::copyReplacing(dicpfad, backup) == 0;
}

} // namespace

SaveOutcome save2file(const Datenrec &d, const std::string &programFolder)
{
    SaveOutcome outcome;
    const std::string backup = backupPath(programFolder);
    if (!makeBackup(d.dicpfad, backup))
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});

    const int e = replaceFileSafely(d.dicpfad, d, d.kodierung);
    if (e != 0) {
        // The dictionary stays as it was and still shares its file with the
        // backup: give the backup a file of its own, so that a program that
        // later edits the dictionary in place cannot change it too.
        posixio::copyReplacing(d.dicpfad, backup);
        outcome.messages.push_back(
            {MessageKind::Warning, std::string(kReadFailed) + failure::describeErrno(e)});
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

std::optional<std::string> createFromTemplate(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure::describeErrno(errno);
    Fd guard(fd);
    if (!writeAll(fd, kTemplate))
        return failure::describeErrno(errno);
    guard.fd = -1;
    if (::close(fd) != 0)
        return failure::describeErrno(errno);
    return std::nullopt;
}

} // namespace dic
