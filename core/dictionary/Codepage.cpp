#include "Codepage.h"

#include "Utf8.h"

#include <algorithm>
#include <optional>

namespace dic {

namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the
// character of its own number. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// undefined in Windows-1252 and stay the C1 controls they are in Latin-1.
constexpr char32_t kBytes80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char32_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kBytes80To9F[byte - 0x80] : byte;
}

std::optional<char> windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const auto *found = std::find(std::begin(kBytes80To9F), std::end(kBytes80To9F), c);
    if (found == std::end(kBytes80To9F))
        return std::nullopt;
    return static_cast<char>(0x80 + (found - std::begin(kBytes80To9F)));
}

bool isNonAscii(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    char32_t c = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (!text::nextCodePoint(bytes, i, c))
            return false;
    }
    return true;
}

bool hasNonAscii(std::string_view bytes)
{
    // Without an early end, so that the compiler looks at many bytes at once.
    unsigned char all = 0;
    for (const char c : bytes)
        all |= static_cast<unsigned char>(c);
    return isNonAscii(static_cast<char>(all));
}

Encoding detect(std::string_view bytes)
{
    return hasNonAscii(bytes) && isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

void appendWindows1252AsUtf8(std::string_view bytes, std::string &utf8)
{
    while (!bytes.empty()) {
        // A run of ASCII is the same bytes in UTF-8.
        const auto nonAscii = std::find_if(bytes.begin(), bytes.end(), isNonAscii);
        const auto run = static_cast<std::size_t>(nonAscii - bytes.begin());
        utf8.append(bytes.substr(0, run));
        if (run == bytes.size())
            return;
        text::appendCodePoint(utf8, characterOf(static_cast<unsigned char>(bytes[run])));
        bytes.remove_prefix(run + 1);
    }
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    appendWindows1252AsUtf8(bytes, utf8);
    return utf8;
}

bool appendUtf8AsWindows1252(std::string_view utf8, std::string &bytes)
{
    for (std::size_t i = 0; i < utf8.size();) {
        // A run of ASCII is the same bytes in both.
        const auto nonAscii =
            std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.end(), isNonAscii);
        const auto runEnd = static_cast<std::size_t>(nonAscii - utf8.begin());
        bytes.append(utf8.substr(i, runEnd - i));
        i = runEnd;
        if (i == utf8.size())
            break;
        char32_t c = 0;
        if (!text::nextCodePoint(utf8, i, c))
            return false;
        const std::optional<char> byte = windows1252Byte(c);
        if (!byte)
            return false;
        bytes += *byte;
    }
    return true;
}

} // namespace dic
