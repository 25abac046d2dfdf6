#include "DicText.h"

#include "ByteScan.h"
#include "DicFormat.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace dic {

namespace {

// The size of the pieces handed to the writer.
constexpr std::size_t kPiece = 1 << 18;

// The file text, written through a pointer into a buffer of about a piece;
// room for a whole line is made before the line is written.
class Output
{
public:
    explicit Output(std::string buffer = {}) : m_buffer(std::move(buffer))
    {
        if (m_buffer.empty())
            m_buffer.resize(64 * 1024 + 4096);
    }

    std::string_view text() const { return {m_buffer.data(), m_used}; }
    bool full() const { return m_used >= kPiece; }
    bool empty() const { return m_used == 0; }
    void clear() { m_used = 0; }
    // The buffer, whose first `used` bytes hold the text; the output is
    // left without one.
    std::string release(std::size_t &used)
    {
        used = std::exchange(m_used, 0);
        return std::exchange(m_buffer, {});
    }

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
            m_buffer.resize(std::max(m_used + most, std::min(2 * m_buffer.size(), kPiece + 4096)));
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

constexpr std::size_t kPeriod = kCallerBlock + kHelperBlock;

// Builds the lines of entries [from, to) into out and hands every full
// chunk to emit.
template <typename Emit>
Produced buildEntries(const Datenrec &d, std::size_t from, std::size_t to, codepage::Encoding encoding,
                      Output &out, Emit &&emit)
{
    for (std::size_t i = from; i < to; ++i) {
        const wortrec &w = d.worte[i];
        if (w.s1().empty() || w.s2().empty())
            continue;
        if (!out.entry(encoding, w))
            return Produced::NotEncodable;
        if (out.full() && !emit())
            return Produced::FlushFailed;
    }
    return Produced::Done;
}

// The helper's blocks, built on a thread of their own. Their pieces wait in
// order until the calling thread, which builds its blocks and writes everything,
// takes them. A handful of buffers go round between the two, so the helper
// runs at most a megabyte ahead.
class HelperBlocks
{
public:
    HelperBlocks(const Datenrec &d, codepage::Encoding encoding) : m_d(d), m_encoding(encoding)
    {
        m_thread = std::thread([this] { run(); });
    }

    ~HelperBlocks()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // Hands the pieces of the helper's next block to flush, in order.
    Produced flushNextBlock(const Flush &flush)
    {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_ready.empty(); });
                piece = std::move(m_ready.front());
                m_ready.pop_front();
            }
            if (piece.failure)
                std::rethrow_exception(piece.failure);
            if (piece.result != Produced::Done)
                return piece.result;
            const bool flushed = piece.used == 0 || flush(std::string_view(piece.buffer.data(), piece.used));
            giveBack(std::move(piece.buffer));
            if (!flushed)
                return Produced::FlushFailed;
            if (piece.blockEnd)
                return Produced::Done;
        }
    }

private:
    struct Piece
    {
        std::string buffer;
        std::size_t used = 0;
        bool blockEnd = false;
        Produced result = Produced::Done;
        std::exception_ptr failure;
    };

    void run()
    {
        try {
            const std::size_t count = m_d.worte.size();
            for (std::size_t from = kCallerBlock; from < count; from += kPeriod) {
                std::string buffer;
                if (!takeFree(buffer))
                    return;
                Output out(std::move(buffer));
                const Produced result =
                    buildEntries(m_d, from, std::min(count, from + kHelperBlock), m_encoding, out, [&] {
                        if (!hand(out, false, Produced::Done))
                            return false;
                        std::string next;
                        if (!takeFree(next))
                            return false;
                        out = Output(std::move(next));
                        return true;
                    });
                if (result == Produced::FlushFailed) // cancelled
                    return;
                if (!hand(out, true, result) || result != Produced::Done)
                    return;
            }
        } catch (...) {
            std::lock_guard lock(m_mutex);
            m_ready.push_back(Piece{{}, 0, true, Produced::Done, std::current_exception()});
            m_changed.notify_all();
        }
    }

    bool takeFree(std::string &buffer)
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_cancelled || !m_free.empty() || m_made < kBuffers; });
            if (m_cancelled)
                return false;
            if (!m_free.empty()) {
                buffer = std::move(m_free.back());
                m_free.pop_back();
                return true;
            }
            ++m_made;
        }
        // Made here, so that filling its pages costs the helper.
        buffer.assign(kPiece + 4096, '\0');
        return true;
    }

    // Passes the text of out on, which is left without a buffer.
    bool hand(Output &out, bool blockEnd, Produced result)
    {
        Piece piece;
        piece.buffer = out.release(piece.used);
        piece.blockEnd = blockEnd;
        piece.result = result;
        {
            std::lock_guard lock(m_mutex);
            if (m_cancelled)
                return false;
            m_ready.push_back(std::move(piece));
        }
        m_changed.notify_all();
        return true;
    }

    void giveBack(std::string buffer)
    {
        {
            std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(buffer));
        }
        m_changed.notify_all();
    }

    const Datenrec &m_d;
    const codepage::Encoding m_encoding;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_ready;
    static constexpr int kBuffers = 4;
    std::vector<std::string> m_free;
    int m_made = 0; // buffers made so far
    bool m_cancelled = false;
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace

Produced produceText(const Datenrec &d, codepage::Encoding encoding, const Flush &flush)
{
    Output out;
    if (!out.line(encoding, wortrec::Texts{d.sprachbez1, d.sprachbez2, "[Beschreibung]", "[Bild]"}))
        return Produced::NotEncodable;
    out.emptyLine();
    const auto emit = [&] {
        const bool flushed = flush(out.text());
        out.clear();
        return flushed;
    };
    const std::size_t count = d.worte.size();

    std::unique_ptr<HelperBlocks> helper;
    if (count > kCallerBlock) {
        try {
            helper = std::make_unique<HelperBlocks>(d, encoding);
        } catch (const std::system_error &) {
            // No second thread: the calling one builds it all.
        }
    }
    if (!helper) {
        const Produced result = buildEntries(d, 0, count, encoding, out, emit);
        if (result != Produced::Done)
            return result;
        return emit() ? Produced::Done : Produced::FlushFailed;
    }

    for (std::size_t from = 0; from < count; from += kPeriod) {
        Produced result = buildEntries(d, from, std::min(count, from + kCallerBlock), encoding, out, emit);
        if (result != Produced::Done)
            return result;
        if (from + kCallerBlock >= count)
            break;
        // The helper's block follows in the file: what is built so far goes first.
        if (!out.empty() && !emit())
            return Produced::FlushFailed;
        result = helper->flushNextBlock(flush);
        if (result != Produced::Done)
            return result;
    }
    return emit() ? Produced::Done : Produced::FlushFailed;
}

} // namespace dic
