#include "Codepage.h"

#include <array>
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

char32_t codePointOfByte(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return b;
}

void appendUtf8(char32_t cp, std::string &out)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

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
    while (m_pending > 0 && i < n) {
        m_partial[m_pending++] = s[i++];
        const int length = sequenceLength(m_partial[0]);
        if (m_pending == length) {
            if (!validSequence(m_partial, length)) {
                m_valid = false;
                return;
            }
            m_pending = 0;
        }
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
            while (i < n)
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
    return v.valid() && v.sawNonAscii() ? Encoding::Utf8 : Encoding::Windows1252;
}

void appendWindows1252AsUtf8(std::string_view bytes, std::string &out)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(c);
        else
            appendUtf8(codePointOfByte(b), out);
    }
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    appendWindows1252AsUtf8(bytes, out);
    return out;
}

bool appendUtf8AsWindows1252(std::string_view utf8, std::string &out)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (!decodeOne(utf8, i, cp))
            return false;
        if (cp >= 0xA0 && cp <= 0xFF) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == cp) {
                out.push_back(static_cast<char>(0x80 + k));
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace codepage
