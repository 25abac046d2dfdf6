#include "DicFormat.h"

#include "Failure.h"
#include "Text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dic {

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr char kCtrlZ = 26;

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
        std::size_t end = line.find('\t', i);
        if (end == std::string_view::npos)
            end = line.size();
        fields[count++] = line.substr(i, end - i);
        i = end;
    }
    return fields;
}

// Closes the descriptor when the scope ends.
struct Fd
{
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to n bytes, retrying after signals. Returns -1 with errno set.
ssize_t readSome(int fd, char *buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// First pass: the encoding and the number of lines, so that the second pass
// decodes right away and the entry list is allocated once. Stops at Ctrl-Z.
struct Survey
{
    codepage::Encoding encoding = codepage::Encoding::Windows1252;
    std::size_t lines = 0;
};

bool survey(int fd, Survey &out, std::string &buffer)
{
    codepage::Utf8Validator validator;
    bool previousWasCr = false;
    for (;;) {
        const ssize_t got = readSome(fd, buffer.data(), kChunk);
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
        for (char c : chunk) {
            if (c == '\r' || (c == '\n' && !previousWasCr))
                ++out.lines;
            previousWasCr = c == '\r';
        }
        if (ended)
            break;
    }
    out.lines += 1;
    out.encoding = validator.valid() && validator.sawNonAscii() ? codepage::Encoding::Utf8
                                                                 : codepage::Encoding::Windows1252;
    return true;
}

// Takes the lines of the file one by one: the first non-empty one is the
// header, every later one an entry.
class LineSink
{
public:
    LineSink(Datenrec &d, LoadOutcome &outcome) : m_d(d), m_outcome(outcome) {}

    // Returns false when reading must stop (header rejected).
    bool take(std::string_view rawLine)
    {
        const std::string_view line = text::trimView(rawLine);
        if (line.empty())
            return true;
        const Views f = splitViews(line);
        if (!m_headerSeen) {
            m_headerSeen = true;
            if (!isHeaderField(f[0]) || !isHeaderField(f[1]) || !isHeaderField(f[2])) {
                m_outcome.messages.push_back({MessageKind::Warning, std::string(kHeaderRejected)});
                m_outcome.result = LoadResult::HeaderRejected;
                return false;
            }
            m_d.sprachbez1 = f[0];
            m_d.sprachbez2 = f[1];
            return true;
        }
        wortrec &w = m_d.worte.emplace_back();
        w.s1 = f[0];
        w.s2 = f[1];
        w.inf = f[2];
        w.pic = f[3];
        return true;
    }

private:
    Datenrec &m_d;
    LoadOutcome &m_outcome;
    bool m_headerSeen = false;
};

void reportReadFailure(LoadOutcome &outcome, int errnoValue)
{
    outcome.messages.push_back(
        {MessageKind::Warning, std::string(kReadFailed) + failure::describeErrno(errnoValue)});
}

// Second pass: decodes, splits at CR and LF and hands each line over.
// Returns false with errno set on a read failure.
bool readLines(int fd, codepage::Encoding encoding, LineSink &sink, std::string &buffer)
{
    std::string decoded;
    std::string carry; // a line cut at the chunk end
    for (;;) {
        const ssize_t got = readSome(fd, buffer.data(), kChunk);
        if (got < 0)
            return false;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        const std::size_t stop = chunk.find(kCtrlZ);
        const bool ended = got == 0 || stop != std::string_view::npos;
        if (stop != std::string_view::npos)
            chunk = chunk.substr(0, stop);
        if (encoding == codepage::Encoding::Windows1252) {
            decoded.clear();
            codepage::appendWindows1252AsUtf8(chunk, decoded);
            chunk = decoded;
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = chunk.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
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

std::string programFolderPart(const std::string &path)
{
    const auto slash = path.rfind(kSeparator);
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// TAB, CR and LF inside a field would break the line structure.
void appendField(std::string &out, std::string_view field)
{
    const std::size_t from = out.size();
    out.append(field);
    for (std::size_t i = from; i < out.size(); ++i) {
        if (out[i] == '\t' || out[i] == '\r' || out[i] == '\n')
            out[i] = ' ';
    }
    out.push_back('\t');
}

bool appendEncoded(std::string &out, std::string_view utf8, codepage::Encoding encoding)
{
    if (encoding == codepage::Encoding::Utf8) {
        out.append(utf8);
        return true;
    }
    return codepage::appendUtf8AsWindows1252(utf8, out);
}

// Builds the file text piece by piece and hands each full chunk to `flush`.
template <typename Flush>
bool produce(const Datenrec &d, codepage::Encoding encoding, Flush &&flush)
{
    std::string utf8;
    std::string out;
    out.reserve(kChunk + 4096);
    auto line = [&](std::string_view a, std::string_view b, std::string_view c, std::string_view e) {
        utf8.clear();
        appendField(utf8, a);
        appendField(utf8, b);
        appendField(utf8, c);
        appendField(utf8, e);
        utf8 += "\r\n";
        return appendEncoded(out, utf8, encoding);
    };
    if (!line(d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"))
        return false;
    out += "\r\n";
    for (const wortrec &w : d.worte) {
        if (w.s1.empty() || w.s2.empty())
            continue;
        // A run of tabs is one separator, so an empty description before a
        // picture would let the picture slide into the description column.
        const std::string_view inf = w.inf.empty() && !w.pic.empty() ? std::string_view(" ") : w.inf;
        if (!line(w.s1, w.s2, inf, w.pic))
            return false;
        if (out.size() >= kChunk) {
            if (!flush(std::string_view(out)))
                return false;
            out.clear();
        }
    }
    return flush(std::string_view(out));
}

bool hasWindows1252Form(const Datenrec &d)
{
    std::string scratch;
    auto fits = [&](const std::string &s) {
        for (char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                scratch.clear();
                return codepage::appendUtf8AsWindows1252(s, scratch);
            }
        }
        return true;
    };
    if (!fits(d.sprachbez1) || !fits(d.sprachbez2))
        return false;
    for (const wortrec &w : d.worte) {
        if (!fits(w.s1) || !fits(w.s2) || !fits(w.inf) || !fits(w.pic))
            return false;
    }
    return true;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes the text to a temporary file beside `target`, flushes it to disk and
// renames it over target. Returns 0 or the errno of the failure.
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
    const bool written = produce(d, encoding, [&](std::string_view bytes) {
        if (writeAll(fd, bytes))
            return true;
        writeErrno = errno;
        return false;
    });
    if (!written)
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
    std::string buffer(kChunk, '\0');

    Survey s;
    if (!survey(fd, s, buffer) || ::lseek(fd, 0, SEEK_SET) < 0) {
        reportReadFailure(outcome, errno);
        return outcome;
    }
    d.kodierung = s.encoding;
    d.worte.reserve(s.lines);

    LineSink sink(d, outcome);
    if (!readLines(fd, s.encoding, sink, buffer))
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
    const bool ok = produce(d, encoding, [&](std::string_view bytes) {
        all.append(bytes);
        return true;
    });
    if (!ok)
        return std::nullopt;
    return all;
}

SaveOutcome save2file(const Datenrec &d, const std::string &programFolder)
{
    SaveOutcome outcome;
    std::error_code ec;
    std::filesystem::copy_file(d.dicpfad, backupPath(programFolder),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        outcome.messages.push_back({MessageKind::Warning, std::string(kBackupFailed)});

    // A Windows-1252 dictionary that now holds a character Windows-1252
    // lacks is saved as UTF-8 rather than losing that character.
    codepage::Encoding encoding = d.kodierung;
    if (encoding == codepage::Encoding::Windows1252 && !hasWindows1252Form(d))
        encoding = codepage::Encoding::Utf8;

    const int e = replaceFileSafely(d.dicpfad, d, encoding);
    if (e != 0) {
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
