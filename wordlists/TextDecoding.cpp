#include "TextDecoding.h"

#include "Codepage.h"
#include "Utf8.h"

#include <string_view>

namespace wordlists {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 after its mark; a surrogate without its partner becomes U+FFFD, and
// an odd last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        text::appendCodePoint(text, c);
    }
    return text;
}

} // namespace

std::string decodeText(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with(kUtf16LittleMark))
        return utf16ToUtf8(view.substr(kUtf16LittleMark.size()), false);
    if (view.starts_with(kUtf16BigMark))
        return utf16ToUtf8(view.substr(kUtf16BigMark.size()), true);
    if (view.starts_with(kUtf8Mark))
        bytes.erase(0, kUtf8Mark.size());
    if (dic::detect(bytes) == dic::Encoding::Windows1252 && dic::hasNonAscii(bytes))
        return dic::windows1252ToUtf8(bytes);
    return bytes;
}

} // namespace wordlists
