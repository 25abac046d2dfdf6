#include "DicChunks.h"

#include "Codepage.h"
#include "DicFormat.h"
#include "PosixIo.h"

#include <cerrno>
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

// One chunk as the line splitter takes it.
struct Chunk
{
    std::string_view text;
    bool ended = false;
    int error = 0; // errno of a failed read
};

} // namespace

// The read buffer and, for Windows-1252, the buffer of its decoded text.
// Tabs, line ends and Ctrl-Z are the same bytes in both encodings, and a
// Windows-1252 byte decodes on its own, so decoding a chunk at once changes
// no line.
class ChunkReader::Buffers
{
public:
    // Left uninitialised: on some virtual machines every fresh page costs
    // microseconds, and the decoded text needs little of its room.
    Buffers(std::size_t chunkSize, bool decode)
        : m_chunkSize(chunkSize), m_raw(new char[chunkSize + kLookAhead]),
          m_decoded(decode ? new char[3 * chunkSize + codepage::kDecodeSlack + kLookAhead] : nullptr)
    {
    }

    Chunk read(int fd)
    {
        Chunk c;
        const ssize_t got = posixio::readSome(fd, m_raw.get(), m_chunkSize);
        if (got < 0) {
            c.error = errno;
            c.ended = true;
            return c;
        }
        c.text = std::string_view(m_raw.get(), static_cast<std::size_t>(got));
        const std::size_t stop = c.text.find(kCtrlZ);
        c.ended = got == 0 || stop != std::string_view::npos;
        if (stop != std::string_view::npos)
            c.text = c.text.substr(0, stop);
        char *const look = m_decoded ? m_decoded.get() : m_raw.get();
        if (m_decoded)
            c.text = std::string_view(look, codepage::decodeWindows1252(c.text, look));
        // The bytes past the chunk are looked at, never used.
        std::memset(look + c.text.size(), 0, kLookAhead);
        return c;
    }

private:
    std::size_t m_chunkSize;
    std::unique_ptr<char[]> m_raw;
    std::unique_ptr<char[]> m_decoded;
};

// Reads ahead on a helper thread into two sets of buffers: while the caller
// splits one chunk, the next is read and decoded.
class ChunkReader::Ahead
{
public:
    Ahead(int fd, std::size_t chunkSize, bool decode)
        : m_fd(fd), m_chunkSize(chunkSize), m_decode(decode), m_thread([this] { run(); })
    {
    }

    ~Ahead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    bool next(std::string_view &text, bool &ended)
    {
        if (m_ended) {
            text = {};
            ended = true;
            return true;
        }
        std::unique_lock lock(m_mutex);
        if (m_inUse) {
            // The caller is done with the chunk handed out last.
            m_free.push_back(std::exchange(m_inUse, nullptr));
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        Ready r = std::move(m_ready.front());
        m_ready.pop_front();
        if (r.failure)
            std::rethrow_exception(r.failure);
        m_inUse = r.buffers;
        text = r.chunk.text;
        ended = m_ended = r.chunk.ended;
        errno = r.chunk.error;
        return r.chunk.error == 0;
    }

private:
    struct Ready
    {
        Buffers *buffers = nullptr;
        Chunk chunk;
        std::exception_ptr failure;
    };

    void run()
    {
        try {
            // Made here, so that filling their pages costs the helper.
            for (auto &b : m_sets)
                b = std::make_unique<Buffers>(m_chunkSize, m_decode);
            {
                std::lock_guard lock(m_mutex);
                for (auto &b : m_sets)
                    m_free.push_back(b.get());
            }
            for (;;) {
                Buffers *b = nullptr;
                {
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [this] { return m_cancelled || !m_free.empty(); });
                    if (m_cancelled)
                        return;
                    b = m_free.back();
                    m_free.pop_back();
                }
                const Chunk c = b->read(m_fd);
                {
                    std::lock_guard lock(m_mutex);
                    m_ready.push_back(Ready{b, c, nullptr});
                }
                m_changed.notify_all();
                if (c.ended)
                    return;
            }
        } catch (...) {
            {
                std::lock_guard lock(m_mutex);
                m_ready.push_back(Ready{nullptr, {}, std::current_exception()});
            }
            m_changed.notify_all();
        }
    }

    const int m_fd;
    const std::size_t m_chunkSize;
    const bool m_decode;
    std::unique_ptr<Buffers> m_sets[2];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Buffers *> m_free;
    std::deque<Ready> m_ready;
    Buffers *m_inUse = nullptr;
    bool m_ended = false; // the caller's side only
    bool m_cancelled = false;
    std::thread m_thread; // last: starts once everything above exists
};

ChunkReader::ChunkReader(int fd, std::size_t chunkSize, bool decode, bool ahead) : m_fd(fd)
{
    if (ahead) {
        try {
            m_ahead = std::make_unique<Ahead>(fd, chunkSize, decode);
            return;
        } catch (const std::system_error &) {
            // No helper thread: read on the caller's.
        }
    }
    m_own = std::make_unique<Buffers>(chunkSize, decode);
}

ChunkReader::~ChunkReader() = default;

bool ChunkReader::next(std::string_view &chunk, bool &ended)
{
    if (m_ahead)
        return m_ahead->next(chunk, ended);
    const Chunk c = m_own->read(m_fd);
    chunk = c.text;
    ended = c.ended;
    errno = c.error;
    return c.error == 0;
}

} // namespace dic
