#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Reading a dictionary file in chunks of UTF-8 for the line splitter.
namespace dic {

// The size of the chunks a dictionary is read in; a small file is read in
// one chunk of its size.
inline constexpr std::size_t kReadChunk = 1 << 18;

// Bytes past every chunk that can be read, so that 64 bytes can be looked
// at from any position in it.
inline constexpr std::size_t kLookAhead = 64;

class ChunkReader
{
public:
    // Reads fd from its current position in chunks of chunkSize bytes,
    // decoding Windows-1252 to UTF-8 when `decode`. With `ahead`, a helper
    // thread reads and decodes the next chunk while the caller works on the
    // last one.
    ChunkReader(int fd, std::size_t chunkSize, bool decode, bool ahead);
    ~ChunkReader();
    ChunkReader(const ChunkReader &) = delete;
    ChunkReader &operator=(const ChunkReader &) = delete;

    // The next chunk, cut before a Ctrl-Z; `ended` once the file or a
    // Ctrl-Z has been reached. The chunk stays valid until the next call.
    // False with errno set when reading fails.
    bool next(std::string_view &chunk, bool &ended);

private:
    class Buffers;
    class Ahead;
    std::unique_ptr<Buffers> m_own;
    std::unique_ptr<Ahead> m_ahead;
    int m_fd;
};

} // namespace dic
