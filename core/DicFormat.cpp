#include "DicFormat.h"

#include "ByteScan.h"
#include "DicChunks.h"
#include "DicText.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

using posixio::currentUmask;
using posixio::Fd;
using posixio::ReplacingFile;
using posixio::readSome;
using posixio::writeAll;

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
    out.encoding = validator.encoding();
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

// Second pass: splits the chunks at CR and LF and hands each line over.
// Returns false with errno set on a read failure.
bool readLines(ChunkReader &reader, LineSink &sink)
{
    std::string carry; // the start of a line cut at the chunk end
    for (;;) {
        std::string_view chunk;
        bool ended = false;
        if (!reader.next(chunk, ended))
            return false;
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

// Starts writing what was written so far to disk while the rest is being
// built, a few megabytes at a time, so that the final flush finds little
// left to do. Only a hint: fsync reports.
constexpr off_t kWritebackStep = 4 << 20;

void startWriteback([[maybe_unused]] int fd, [[maybe_unused]] off_t offset, [[maybe_unused]] std::size_t bytes)
{
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, offset, static_cast<off_t>(bytes), SYNC_FILE_RANGE_WRITE);
#endif
}

// Writes the text to a temporary file beside `target`, flushes it to disk and
// renames it over target once beforeReplacing has returned. Returns 0 or the
// errno of the failure.
//
// A Windows-1252 dictionary is written back in Windows-1252 unless that
// cannot carry it: when a text holds a character Windows-1252 lacks, or when
// the bytes would all be valid UTF-8 (as "Ã¤" is), so that the reader would
// take the file for UTF-8 and read other characters. Then it is written as
// UTF-8, which always reads back as written.
int replaceFileSafely(const std::string &target, const Datenrec &d, codepage::Encoding encoding,
                      const std::function<void()> &beforeReplacing)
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
                                                            : (0666 & ~currentUmask());
    ReplacingFile out(finalPath);
    if (const int e = out.create(mode); e != 0)
        return e;
    const int fd = out.fd();

    int writeErrno = 0;
    auto writeAs = [&](codepage::Encoding as, bool &readsAsUtf8) {
        codepage::Utf8Validator validator;
        off_t written = 0;
        off_t handedToDisk = 0;
        const Produced produced = produceText(d, as, [&](std::string_view bytes) {
            if (as == codepage::Encoding::Windows1252)
                validator.feed(bytes);
            if (!writeAll(fd, bytes)) {
                writeErrno = errno;
                return false;
            }
            written += static_cast<off_t>(bytes.size());
            if (written - handedToDisk >= kWritebackStep) {
                startWriteback(fd, handedToDisk, static_cast<std::size_t>(written - handedToDisk));
                handedToDisk = written;
            }
            return true;
        });
        readsAsUtf8 = validator.encoding() == codepage::Encoding::Utf8;
        return produced;
    };
    bool readsAsUtf8 = false;
    Produced produced = writeAs(encoding, readsAsUtf8);
    if (produced == Produced::NotEncodable || (produced == Produced::Done && readsAsUtf8)) {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) < 0)
            return errno;
        produced = writeAs(codepage::Encoding::Utf8, readsAsUtf8);
    }
    if (produced != Produced::Done)
        return writeErrno != 0 ? writeErrno : EILSEQ;
    beforeReplacing();
    return out.commit(true);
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

    // Not blocking: a pipe named like a dictionary would wait for a writer.
    const int fd = ::open(d.dicpfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reportReadFailure(outcome, errno);
        return outcome;
    }
    Fd guard(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reportReadFailure(outcome, errno);
        return outcome;
    }
    // Only a plain file holds a dictionary. A folder is refused as its read
    // would be; a pipe or device is refused before reading it could wait or
    // never end.
    if (!S_ISREG(st.st_mode)) {
        reportReadFailure(outcome, S_ISDIR(st.st_mode) ? EISDIR : EACCES);
        return outcome;
    }
    // A small file needs no more than its size.
    const std::size_t chunk =
        st.st_size >= 0 ? std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 4096, kReadChunk)
                        : kReadChunk;
    Survey s;
    {
        std::string buffer(chunk + kLookAhead, '\0');
        if (!survey(fd, s, buffer) || ::lseek(fd, 0, SEEK_SET) < 0) {
            reportReadFailure(outcome, errno);
            return outcome;
        }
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

    // A large file is read and decoded ahead on a second thread.
    ChunkReader reader(fd, chunk, s.encoding == codepage::Encoding::Windows1252 && !s.ascii,
                       static_cast<std::size_t>(st.st_size) > 2 * kReadChunk);
    LineSink sink(d, outcome);
    if (!readLines(reader, sink))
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
    const Produced produced = produceText(d, encoding, [&](std::string_view bytes) {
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
    if (posixio::mayReplace(backup) != 0)
        return false;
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

// True when the name b (itself, not a file it links to) is a second name of
// the file a.
bool sameFile(const std::string &a, const std::string &b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Makes the backup on a helper thread while the new text is written: the
// backup it replaces may be large, and freeing its blocks takes a while.
// The dictionary is replaced only after wait().
class BackupAside
{
public:
    BackupAside(const std::string &dicpfad, const std::string &backup)
    {
        try {
            m_thread = std::thread([this, dicpfad, backup] { m_made = makeBackup(dicpfad, backup); });
        } catch (const std::system_error &) {
            m_made = makeBackup(dicpfad, backup);
        }
    }
    ~BackupAside() { wait(); }
    BackupAside(const BackupAside &) = delete;
    BackupAside &operator=(const BackupAside &) = delete;

    // True when the backup was made.
    bool wait()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_made;
    }

private:
    bool m_made = false;
    std::thread m_thread;
};

} // namespace

SaveOutcome save2file(const Datenrec &d, const std::string &programFolder)
{
    SaveOutcome outcome;
    const std::string backupFile = backupPath(programFolder);
    BackupAside backup(d.dicpfad, backupFile);
    const int e = replaceFileSafely(d.dicpfad, d, d.kodierung, [&] { backup.wait(); });
    if (!backup.wait())
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});
    if (e != 0) {
        // The dictionary stays as it was and still shares its file with the
        // backup: give the backup a file of its own, so that a program that
        // later edits the dictionary in place cannot change it too. That
        // file may be write-protected, so the second name goes first.
        if (sameFile(d.dicpfad, backupFile))
            ::unlink(backupFile.c_str());
        posixio::copyReplacing(d.dicpfad, backupFile);
        outcome.messages.push_back(
            {MessageKind::Warning, std::string(kReadFailed) + failure::describeErrno(e)});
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
    Fd guard(fd);
    if (!writeAll(fd, kTemplate))
        return failure::describeErrno(errno);
    guard.fd = -1;
    if (::close(fd) != 0)
        return failure::describeErrno(errno);
    return std::nullopt;
}

} // namespace dic
