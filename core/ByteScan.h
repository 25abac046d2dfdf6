#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Byte searches eight bytes at a time on plain 64-bit words. Dictionary files
// run to tens of megabytes and their control bytes (tabs, line ends) are
// sparse, so most words are passed over with a few arithmetic steps. Every
// mask is exact per byte: no borrow or carry crosses from one byte into the
// next. Where SSE2 is there (always on x86-64), the searches take sixteen
// bytes a step instead.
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

// The first n (below 8) bytes at p, the rest zero. Two loads that may
// overlap, so that no byte past p + n is read and nothing waits on stores.
inline std::uint64_t loadShort(const char *p, std::size_t n)
{
    if (n >= 4) {
        std::uint32_t lo;
        std::uint32_t hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        if constexpr (std::endian::native == std::endian::big) {
            lo = __builtin_bswap32(lo);
            hi = __builtin_bswap32(hi);
        }
        return std::uint64_t{lo} | (std::uint64_t{hi} << (8 * (n - 4)));
    }
    if (n == 0)
        return 0;
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
}

// Copies n bytes in a few overlapping loads and stores, without a call: the
// texts of dictionary entries are short.
inline void copySmall(char *to, const char *from, std::size_t n)
{
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(to + i, from + i, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t a;
        std::uint32_t b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        const char a = from[0];
        const char b = from[n / 2];
        const char c = from[n - 1];
        to[0] = a;
        to[n / 2] = b;
        to[n - 1] = c;
    }
}

// Stores the eight bytes of w at p, the lowest first.
inline void store(char *p, std::uint64_t w)
{
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    std::memcpy(p, &w, sizeof w);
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
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (m != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(m)));
    }
#endif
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
#ifdef __SSE2__
    const __m128i tab = _mm_set1_epi8('\t');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int m = _mm_movemask_epi8(_mm_cmpeq_epi8(v, tab));
        if (m != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(m)));
    }
#endif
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
#ifdef __SSE2__
    if (n >= 16) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + n - 16));
        for (std::size_t i = 0; i + 16 <= n; i += 16)
            seen = _mm_or_si128(seen, _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)));
        return _mm_movemask_epi8(seen) != 0;
    }
#endif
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
#ifdef __SSE2__
    if (n >= 16) {
        const __m128i limit = _mm_set1_epi8(31);
        const auto below = [&limit](const char *at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            return _mm_cmpeq_epi8(_mm_min_epu8(v, limit), v);
        };
        __m128i found = below(p + n - 16);
        for (std::size_t i = 0; i + 16 <= n; i += 16)
            found = _mm_or_si128(found, below(p + i));
        return _mm_movemask_epi8(found) != 0;
    }
#endif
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
#ifdef __SSE2__
    // A byte ends a line when it is a CR, or an LF whose byte before is no
    // CR; the byte before is read as a second load one byte back. Each lane
    // counts up to 255 ends before the lanes are summed.
    if (n >= 17) {
        if (p[0] == '\r' || (p[0] == '\n' && !previousWasCr))
            ++count;
        i = 1;
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        while (i + 16 <= n) {
            __m128i lanes = _mm_setzero_si128();
            for (int step = 0; step < 255 && i + 16 <= n; ++step, i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 1));
                const __m128i ends = _mm_or_si128(
                    _mm_cmpeq_epi8(v, cr), _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(v, lf)));
                lanes = _mm_sub_epi8(lanes, ends);
            }
            const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                     static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        }
        previousWasCr = p[i - 1] == '\r';
    }
#endif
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

// What the 64 bytes from p on hold, bit i of each mask for byte i: line ends
// (CR, LF), tabs, blanks (bytes up to 32, which trimming drops) and bytes of
// 128 and above. All 64 bytes must be readable.
struct Classes
{
    std::uint64_t lineEnds = 0;
    std::uint64_t tabs = 0;
    std::uint64_t blanks = 0;
    std::uint64_t high = 0;
};

// The high bits of the eight bytes of a mask as the low eight bits.
inline std::uint64_t gatherBytes(std::uint64_t mask) { return ((mask >> 7) * 0x0102040810204080ull) >> 56; }

inline Classes classify64(const char *p)
{
    Classes c;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i blank = _mm_set1_epi8(' ');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        const auto bits = [k](__m128i m) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * k);
        };
        c.lineEnds |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        c.tabs |= bits(_mm_cmpeq_epi8(v, tab));
        c.blanks |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v));
        c.high |= bits(v);
    }
#else
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t w = load(p + 8 * k);
        const auto bits = [k](std::uint64_t m) { return gatherBytes(m) << (8 * k); };
        c.lineEnds |= bits(equalMask(w, '\r') | equalMask(w, '\n'));
        c.tabs |= bits(equalMask(w, '\t'));
        c.blanks |= bits(belowMask(w, 33));
        c.high |= bits(w & kHigh);
    }
#endif
    return c;
}

} // namespace bytescan
