#include "DictionaryReader.h"

#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace dic {

namespace {

using Views = std::array<std::string_view, 4>;

// zeileteilen without copying: views into the line.
Views splitViews(std::string_view line)
{
    Views fields;
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < fields.size() && start < line.size()) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        if (end > start)
            fields[count++] = line.substr(start, end - start);
        start = end + 1;
    }
    return fields;
}

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// Where the lines of a piece of the file end: at every CR and every LF. Each
// of the two is searched for on its own (memchr) and the place found is kept
// until the lines have passed it, so no byte is searched twice for either.
class LineEnds
{
public:
    explicit LineEnds(std::string_view piece) : m_piece(piece), m_cr(find('\r', 0)), m_lf(find('\n', 0)) {}

    // The first line end at or after `from`; the piece's size when none is.
    std::size_t next(std::size_t from)
    {
        if (m_cr < from)
            m_cr = find('\r', from);
        if (m_lf < from)
            m_lf = find('\n', from);
        return std::min(m_cr, m_lf);
    }

private:
    std::size_t find(char c, std::size_t from) const { return std::min(m_piece.find(c, from), m_piece.size()); }

    std::string_view m_piece;
    std::size_t m_cr;
    std::size_t m_lf;
};

// Takes the file piece by piece as it is read: finds its lines, trims them
// and splits them; the first non-empty one is the header, every later one an
// entry.
//
// The encoding is decided from exactly the bytes taken, so the entries hold
// one reading of the file even while it changes. Windows-1252 is decoded line
// by line once a byte has shown that the file cannot be UTF-8 (in an old
// file, the first umlaut); lines taken before that still hold the file's
// bytes and are decoded at the end, when the file turns out to be
// Windows-1252 after all. Tabs, line ends and blanks are the same bytes in
// either encoding, so decoding before or after splitting gives the same.
class Reader
{
public:
    Reader(Datenrec &d, LoadOutcome &outcome) : m_d(d), m_outcome(outcome) {}

    // Takes the next piece of the file; false once reading must stop (header
    // rejected).
    bool take(std::string_view piece)
    {
        m_validator.feed(piece);
        if (m_validator.broken() && m_firstDecoded == kNone)
            m_firstDecoded = m_d.worte.size();
        LineEnds ends(piece);
        std::size_t start = m_carry.empty() ? skipTrimmed(piece, 0) : 0;
        for (;;) {
            const std::size_t end = ends.next(start);
            if (end == piece.size()) {
                // A line cut at the end of the piece goes on in the next one.
                m_carry.append(piece.substr(start));
                return true;
            }
            std::string_view line = piece.substr(start, end - start);
            if (!m_carry.empty()) {
                m_carry.append(line);
                line = m_carry;
            }
            const bool goOn = takeLine(line);
            m_carry.clear();
            if (!goOn)
                return false;
            start = skipTrimmed(piece, end);
        }
    }

    // The file has ended: its last line, which no line end closes.
    void takeLastLine()
    {
        if (m_header != Header::Rejected)
            takeLine(m_carry);
        m_carry.clear();
    }

    // Decides the encoding, decodes what was taken before it was known and
    // sets the labels of a header that was read. When memory runs out half
    // way, the labels stay as they were and the entries not yet decoded are
    // dropped, so that nothing holds the file's bytes.
    void finish()
    {
        // Nothing of a file whose header is rejected is kept.
        if (m_header == Header::Rejected)
            return;
        m_d.kodierung = m_validator.encoding();
        const bool decode = m_d.kodierung == codepage::Encoding::Windows1252 && m_validator.sawNonAscii();
        const std::size_t raw = decode ? std::min(m_firstDecoded, m_d.worte.size()) : 0;
        std::size_t done = 0;
        try {
            if (m_header == Header::Read) {
                if (decode && !m_labelsDecoded) {
                    m_label1 = codepage::windows1252ToUtf8(m_label1);
                    m_label2 = codepage::windows1252ToUtf8(m_label2);
                }
                m_d.sprachbez1.swap(m_label1);
                m_d.sprachbez2.swap(m_label2);
            }
            for (; done < raw; ++done)
                decodeEntry(m_d.worte[done]);
        } catch (...) {
            m_d.worte.erase(m_d.worte.begin() + static_cast<std::ptrdiff_t>(done), m_d.worte.end());
            throw;
        }
    }

private:
    enum class Header { Missing, Read, Rejected };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Bytes of codes 0 to 32 at the start of a line are trimmed away anyway:
    // they are passed over, line ends included, so that a run of empty lines
    // costs one look at each byte.
    static std::size_t skipTrimmed(std::string_view piece, std::size_t from)
    {
        while (from < piece.size() && isTrimmed(piece[from]))
            ++from;
        return from;
    }

    bool takeLine(std::string_view rawLine)
    {
        std::string_view line = text::trimView(rawLine);
        if (line.empty())
            return true;
        const bool decode = m_validator.broken();
        if (decode) {
            // The room only grows, so that it is cleared once, not for
            // every line.
            if (m_decoded.size() < 3 * line.size() + 1)
                m_decoded.resize(3 * line.size() + 1);
            const char *end = codepage::writeWindows1252AsUtf8(line, m_decoded.data());
            line = std::string_view(m_decoded.data(), static_cast<std::size_t>(end - m_decoded.data()));
        }
        const Views f = splitViews(line);
        if (m_header == Header::Read) {
            m_d.worte.push_back(wortrec{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3])});
            return true;
        }
        if (!isHeaderField(f[0]) || !isHeaderField(f[1]) || !isHeaderField(f[2])) {
            m_header = Header::Rejected;
            m_outcome.messages.push_back({MessageKind::Warning, std::string(kHeaderRejected)});
            m_outcome.result = LoadResult::HeaderRejected;
            return false;
        }
        m_label1 = f[0];
        m_label2 = f[1];
        m_header = Header::Read;
        m_labelsDecoded = decode;
        return true;
    }

    static void decodeEntry(wortrec &w)
    {
        for (std::string *field : {&w.s1, &w.s2, &w.inf, &w.pic}) {
            if (codepage::hasNonAscii(*field))
                *field = codepage::windows1252ToUtf8(*field);
        }
    }

    Datenrec &m_d;
    LoadOutcome &m_outcome;
    codepage::Utf8Validator m_validator;
    Header m_header = Header::Missing;
    std::string m_label1; // the header's fields 1 and 2, set as the labels at the end
    std::string m_label2;
    bool m_labelsDecoded = false;
    std::size_t m_firstDecoded = kNone; // entries before it hold the file's bytes
    std::string m_carry;                // the start of a line cut at the end of a piece
    std::string m_decoded;              // room for a line or entry in UTF-8
};

// Reads the file piece by piece into the reader, up to its end or a Ctrl-Z.
// Returns 0 or the errno of a failed read.
int readPieces(int fd, char *buffer, std::size_t size, Reader &reader, const ReadPlan &plan)
{
    for (;;) {
        const ssize_t got = posixio::readSome(fd, buffer, size);
        const int error = got < 0 ? errno : 0;
        if (plan.afterRead)
            plan.afterRead();
        if (got < 0)
            return error;
        const std::string_view piece(buffer, static_cast<std::size_t>(got));
        const std::size_t ctrlZ = piece.find(kCtrlZ);
        if (!reader.take(piece.substr(0, ctrlZ)))
            return 0;
        if (got == 0 || ctrlZ != std::string_view::npos) {
            reader.takeLastLine();
            return 0;
        }
    }
}

void reportReadFailure(LoadOutcome &outcome, std::string_view description)
{
    outcome.readFailed = true;
    outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + std::string(description)});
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
    return dicladen(d, programFolder, choice, ReadPlan{});
}

LoadOutcome dicladen(Datenrec &d, const std::string &programFolder, const std::string &choice, const ReadPlan &plan)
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
        reportReadFailure(outcome, failure::describeErrno(errno));
        return outcome;
    }
    posixio::Fd guard(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reportReadFailure(outcome, failure::describeErrno(errno));
        return outcome;
    }
    // Only a plain file holds a dictionary. A folder is refused as its read
    // would be; a pipe or device is refused before reading it could wait or
    // never end.
    if (!S_ISREG(st.st_mode)) {
        reportReadFailure(outcome, failure::describeErrno(S_ISDIR(st.st_mode) ? EISDIR : EACCES));
        return outcome;
    }

    // A small file is read in one piece of its size, its end found by the
    // read after.
    const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    const std::size_t chunk = std::max<std::size_t>(1, std::min(plan.chunk, std::max<std::size_t>(size + 1, 4096)));
    int error = 0;
    bool outOfMemory = false;
    {
        Reader reader(d, outcome);
        try {
            // Left uninitialised: the reads fill it.
            const std::unique_ptr<char[]> buffer(new char[chunk]);
            error = readPieces(fd, buffer.get(), chunk, reader, plan);
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
        } catch (const std::length_error &) { // a text of 4 GiB and more
            outOfMemory = true;
        }
        try {
            reader.finish();
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
        } catch (const std::length_error &) {
            outOfMemory = true;
        }
    } // frees what the reader held before the warning is made

    if (outcome.result == LoadResult::HeaderRejected)
        d.worte.clear();
    else if (error != 0)
        reportReadFailure(outcome, failure::describeErrno(error));
    else if (outOfMemory)
        reportReadFailure(outcome, kOutOfMemory);
    return outcome;
}

} // namespace dic
