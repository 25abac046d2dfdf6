#include "Codepage.h"

#include "ByteScan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace codepage {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-8 form of every byte, ASCII included, in one word: its (up to
// three) bytes lowest first and their number in the top byte.
constexpr std::array<std::uint32_t, 256> makeUtf8OfByte()
{
    std::array<std::uint32_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        const std::uint32_t cp = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
        if (cp < 0x80)
            t[b] = cp | (1u << 24);
        else if (cp < 0x800)
            t[b] = (0xC0 | (cp >> 6)) | ((0x80 | (cp & 0x3F)) << 8) | (2u << 24);
        else
            t[b] = (0xE0 | (cp >> 12)) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) | ((0x80 | (cp & 0x3F)) << 16) |
                   (3u << 24);
    }
    return t;
}

constexpr std::array<std::uint32_t, 256> kUtf8Of = makeUtf8OfByte();

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that cannot
// lead one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Checks a complete sequence of the length its lead byte gives: continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool validSequence(const unsigned char *s, int length)
{
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return false;
    }
    if (length == 3) {
        if (s[0] == 0xE0 && s[1] < 0xA0)
            return false;
        if (s[0] == 0xED && s[1] >= 0xA0)
            return false;
    } else if (length == 4) {
        if (s[0] == 0xF0 && s[1] < 0x90)
            return false;
        if (s[0] == 0xF4 && s[1] >= 0x90)
            return false;
    }
    return true;
}

bool decodeOne(std::string_view utf8, std::size_t &i, char32_t &cp)
{
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const int length = sequenceLength(s[i]);
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size() ||
        !validSequence(s + i, length))
        return false;
    switch (length) {
    case 1: cp = s[i]; break;
    case 2: cp = ((s[i] & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu); break;
    case 3: cp = ((s[i] & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu); break;
    default:
        cp = ((s[i] & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
             (s[i + 3] & 0x3Fu);
        break;
    }
    i += static_cast<std::size_t>(length);
    return true;
}

} // namespace

void Utf8Validator::feed(std::string_view bytes)
{
    if (!m_valid)
        return;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;

    // Finish a sequence left open by the previous chunk.
    if (m_pending > 0) {
        const int length = sequenceLength(m_partial[0]);
        while (m_pending < length && m_pending < 4 && i < n)
            m_partial[m_pending++] = s[i++];
        if (m_pending < length)
            return;
        if (!validSequence(m_partial, length)) {
            m_valid = false;
            return;
        }
        m_pending = 0;
    }

    while (i < n) {
        // ASCII runs are by far the most common: skip them eight at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        m_sawNonAscii = true;
        const int length = sequenceLength(s[i]);
        if (length == 0) {
            m_valid = false;
            return;
        }
        if (i + static_cast<std::size_t>(length) > n) {
            // Cut at the chunk end: keep the start for the next chunk.
            m_pending = 0;
            while (i < n && m_pending < 4)
                m_partial[m_pending++] = s[i++];
            return;
        }
        if (!validSequence(s + i, length)) {
            m_valid = false;
            return;
        }
        i += static_cast<std::size_t>(length);
    }
}

bool isValidUtf8(std::string_view bytes)
{
    Utf8Validator v;
    v.feed(bytes);
    return v.valid();
}

Encoding detect(std::string_view bytes)
{
    Utf8Validator v;
    v.feed(bytes);
    return v.encoding();
}

std::size_t decodeWindows1252(std::string_view bytes, char *out)
{
    // Without a branch on the bytes, which would be guessed wrong at every
    // other umlaut: each byte stores four bytes from the table (its UTF-8
    // form and its length) and the output moves on by the length, so the
    // next byte overwrites what is not its own. Byte i is stored at most
    // 3 * i bytes in, so no store passes 3 * n + kDecodeSlack.
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    char *p = out;
    const auto one = [&p](unsigned char b) {
        std::uint32_t e = kUtf8Of[b];
        const std::size_t length = e >> 24;
        if constexpr (std::endian::native == std::endian::big)
            e = __builtin_bswap32(e);
        std::memcpy(p, &e, 4);
        p += length;
    };
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        one(s[i]);
        one(s[i + 1]);
        one(s[i + 2]);
        one(s[i + 3]);
    }
    for (; i < n; ++i)
        one(s[i]);
    return static_cast<std::size_t>(p - out);
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    // Room for the decoder's whole-word stores, trimmed after.
    std::string out(3 * bytes.size() + kDecodeSlack, '\0');
    out.resize(decodeWindows1252(bytes, out.data()));
    return out;
}

bool encodeWindows1252(std::string_view utf8, char *out, std::size_t &written)
{
    char *p = out;
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    bool ok = true;
    while (i < n) {
        // ASCII runs go over eight bytes at a time, as in decoding. The text
        // never grows, so the store stays within out while eight bytes are
        // left.
        if (i + 8 <= n) {
            const std::uint64_t high = bytescan::load(utf8.data() + i) & bytescan::kHigh;
            std::memcpy(p, s + i, 8);
            if (high == 0) {
                p += 8;
                i += 8;
                continue;
            }
            const std::size_t ascii = bytescan::firstByte(high);
            p += ascii;
            i += ascii;
        }
        const unsigned char b = s[i];
        if (b < 0x80) {
            *p++ = static_cast<char>(b);
            ++i;
            continue;
        }
        // Latin-1 letters, umlauts and ß above all: two bytes, C2 or C3 first.
        if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() && (s[i + 1] & 0xC0) == 0x80) {
            const unsigned cp = ((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            if (cp >= 0xA0) {
                *p++ = static_cast<char>(cp);
                i += 2;
                continue;
            }
        }
        char32_t cp = 0;
        if (!decodeOne(utf8, i, cp)) {
            ok = false;
            break;
        }
        bool found = false;
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == cp) {
                *p++ = static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found) {
            ok = false;
            break;
        }
    }
    written = static_cast<std::size_t>(p - out);
    return ok;
}

bool appendUtf8AsWindows1252(std::string_view utf8, std::string &out)
{
    // Never more bytes than the UTF-8 text has; trimmed after.
    const std::size_t from = out.size();
    out.resize(from + utf8.size());
    std::size_t written = 0;
    const bool ok = encodeWindows1252(utf8, out.data() + from, written);
    out.resize(from + written);
    return ok;
}

} // namespace codepage
