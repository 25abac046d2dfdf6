#include "Codepage.h"

#include <algorithm>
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

// The UTF-8 form of every byte: up to three bytes and their number.
struct Utf8Form
{
    char bytes[3] = {};
    std::uint8_t length = 0;
};
static_assert(sizeof(Utf8Form) == 4);

constexpr std::array<Utf8Form, 256> makeUtf8Forms()
{
    std::array<Utf8Form, 256> forms{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
        Utf8Form &f = forms[b];
        if (cp < 0x80) {
            f = {{static_cast<char>(cp)}, 1};
        } else if (cp < 0x800) {
            f = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
        } else {
            // Windows-1252 reaches no further than three bytes.
            f = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))},
                 3};
        }
    }
    return forms;
}

constexpr std::array<Utf8Form, 256> kUtf8Forms = makeUtf8Forms();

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

// The code point of the valid sequence at s[i], moving i past it; false for
// an invalid or cut one.
bool decodeOne(std::string_view utf8, std::size_t &i, char32_t &cp)
{
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const int length = sequenceLength(s[i]);
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size() || !validSequence(s + i, length))
        return false;
    switch (length) {
    case 1: cp = s[i]; break;
    case 2: cp = ((s[i] & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu); break;
    case 3: cp = ((s[i] & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu); break;
    default:
        cp = ((s[i] & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
        break;
    }
    i += static_cast<std::size_t>(length);
    return true;
}

} // namespace

void Utf8Validator::feed(std::string_view bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;

    // Finish a sequence left open by the previous piece.
    if (m_valid && m_pending > 0) {
        const int length = sequenceLength(m_partial[0]);
        while (m_pending < length && i < n)
            m_partial[m_pending++] = s[i++];
        if (m_pending < length)
            return;
        m_valid = validSequence(m_partial, length);
        m_pending = 0;
    }

    while (m_valid && i < n) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        m_sawNonAscii = true;
        const int length = sequenceLength(s[i]);
        if (length == 0) {
            m_valid = false;
        } else if (i + static_cast<std::size_t>(length) > n) {
            // Cut at the end of the piece: keep its start for the next one.
            while (i < n)
                m_partial[m_pending++] = s[i++];
        } else {
            m_valid = validSequence(s + i, length);
            i += static_cast<std::size_t>(length);
        }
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

bool hasNonAscii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

char *writeWindows1252AsUtf8(std::string_view bytes, char *out)
{
    // A form is stored whole, its four bytes in one move, and the next
    // character overwrites what is not its own: no branch on umlauts, which
    // come at random. Hence the one byte of room beyond three a character.
    for (const char c : bytes) {
        const Utf8Form &form = kUtf8Forms[static_cast<unsigned char>(c)];
        std::memcpy(out, &form, sizeof form);
        out += form.length;
    }
    return out;
}

void appendWindows1252AsUtf8(std::string_view bytes, std::string &out)
{
    const std::size_t start = out.size();
    out.resize(start + 3 * bytes.size() + 1); // room as writeWindows1252AsUtf8 needs it, trimmed after
    const char *end = writeWindows1252AsUtf8(bytes, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    appendWindows1252AsUtf8(bytes, out);
    return out;
}

std::size_t toWindows1252(std::string_view utf8, std::size_t i, char &byte)
{
    // Latin-1 letters, umlauts and ß above all: two bytes, C2 or C3 first.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        const unsigned cp = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((next & 0xC0) == 0x80 && cp >= 0xA0) {
            byte = static_cast<char>(cp);
            return 2;
        }
    }
    const std::size_t from = i;
    char32_t cp = 0;
    if (!decodeOne(utf8, i, cp))
        return 0;
    if (cp >= 0x100 || (cp >= 0x80 && cp < 0xA0)) {
        const auto *found = std::find(kHighControls.begin(), kHighControls.end(), cp);
        if (found == kHighControls.end())
            return 0;
        cp = static_cast<char32_t>(0x80 + (found - kHighControls.begin()));
    }
    byte = static_cast<char>(cp);
    return i - from;
}

} // namespace codepage
