#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Byte searches eight bytes at a time on plain 64-bit words. Dictionary files
// run to tens of megabytes and their control bytes (tabs, line ends) are
// sparse, so most words are passed over with a few arithmetic steps. Every
// mask is exact per byte: no borrow or carry crosses from one byte into the
// next.
namespace bytescan {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Eight bytes with the first byte in the lowest bits, on any byte order.
inline std::uint64_t load(const char *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

// The high bit of every byte of w that equals b.
inline std::uint64_t equalMask(std::uint64_t w, unsigned char b)
{
    const std::uint64_t t = w ^ (kOnes * b);
    return ~(((t & ~kHigh) + ~kHigh) | t) & kHigh;
}

// The high bit of every byte of w below n (1 <= n <= 128).
inline std::uint64_t belowMask(std::uint64_t w, unsigned char n)
{
    return ~(((w & ~kHigh) + kOnes * (0x80u - n)) | w) & kHigh;
}

inline std::size_t firstByte(std::uint64_t mask) { return static_cast<std::size_t>(std::countr_zero(mask)) / 8; }

// Number of bytes marked in a mask of high bits. A multiplication, since the
// baseline x86-64 has no population count instruction.
inline std::size_t markedBytes(std::uint64_t mask) { return static_cast<std::size_t>(((mask >> 7) * kOnes) >> 56); }

// Index of the first CR or LF in s, or s.size().
inline std::size_t findLineEnd(std::string_view s)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = load(p + i);
        const std::uint64_t m = equalMask(w, '\r') | equalMask(w, '\n');
        if (m != 0)
            return i + firstByte(m);
    }
    for (; i < n; ++i) {
        if (p[i] == '\r' || p[i] == '\n')
            return i;
    }
    return n;
}

// Index of the first TAB in s at or after from, or s.size().
inline std::size_t findTab(std::string_view s, std::size_t from)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    std::size_t i = from;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t m = equalMask(load(p + i), '\t');
        if (m != 0)
            return i + firstByte(m);
    }
    for (; i < n; ++i) {
        if (p[i] == '\t')
            return i;
    }
    return n;
}

// Whether s holds a byte of 128 or above. From eight bytes on, the last
// word is read overlapping the one before, so no byte is taken singly.
inline bool hasHighByte(std::string_view s)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    std::uint64_t seen = 0;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            seen |= load(p + i);
        seen |= load(p + n - 8);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            seen |= static_cast<unsigned char>(p[i]);
    }
    return (seen & kHigh) != 0;
}

// Whether s holds a byte below 32 (a control character).
inline bool hasControlByte(std::string_view s)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    if (n >= 8) {
        std::uint64_t found = belowMask(load(p + n - 8), 32);
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            found |= belowMask(load(p + i), 32);
        return found != 0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) < 32)
            return true;
    }
    return false;
}

// Counts line ends: every CR, and every LF that does not directly follow a
// CR. previousWasCr carries the last byte's state from one piece to the next.
inline std::size_t countLineEnds(std::string_view s, bool &previousWasCr)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    std::size_t count = 0;
    std::size_t i = 0;
    std::uint64_t crBefore = previousWasCr ? 0x80u : 0u;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = load(p + i);
        const std::uint64_t cr = equalMask(w, '\r');
        const std::uint64_t lf = equalMask(w, '\n');
        count += markedBytes(cr) + markedBytes(lf & ~((cr << 8) | crBefore));
        crBefore = cr >> 56;
    }
    bool wasCr = crBefore != 0;
    for (; i < n; ++i) {
        if (p[i] == '\r' || (p[i] == '\n' && !wasCr))
            ++count;
        wasCr = p[i] == '\r';
    }
    previousWasCr = wasCr;
    return count;
}

} // namespace bytescan
