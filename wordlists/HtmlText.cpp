#include "HtmlText.h"

#include "Utf8.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace wordlists {

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A tag begins with "<" and a letter, "/", "!" or "?".
bool opensTag(std::string_view html, std::size_t i)
{
    if (i + 1 >= html.size())
        return false;
    const char next = html[i + 1];
    return isAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// "<br>", "<BR/>", "<br />", "<br class=...>": a line break, which a field shows as a blank.
bool isLineBreak(std::string_view tag)
{
    if (tag.size() < 4 || (tag[1] != 'b' && tag[1] != 'B') || (tag[2] != 'r' && tag[2] != 'R'))
        return false;
    const char after = tag[3];
    return after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
}

// The references Anki and the usual editors write; numeric ones decode any
// character.
struct NamedReference
{
    std::string_view name;
    char32_t character;
};
constexpr NamedReference kNamed[] = {
    {"nbsp", U' '},    {"lt", U'<'},      {"gt", U'>'},      {"amp", U'&'},     {"quot", U'"'},
    {"apos", U'\''},   {"auml", U'ä'},    {"ouml", U'ö'},    {"uuml", U'ü'},    {"Auml", U'Ä'},
    {"Ouml", U'Ö'},    {"Uuml", U'Ü'},    {"szlig", U'ß'},   {"eacute", U'é'},  {"egrave", U'è'},
    {"agrave", U'à'},  {"ccedil", U'ç'},  {"euro", U'€'},    {"shy", 0xAD},     {"hellip", 0x2026},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"laquo", U'«'},   {"raquo", U'»'},   {"bdquo", 0x201E},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
};

std::optional<char32_t> numericReference(std::string_view digits)
{
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // No NUL, no surrogate, nothing beyond Unicode.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return std::nullopt;
    return static_cast<char32_t>(value);
}

// The character of the reference at html[i] ("&...;") and its length.
std::optional<char32_t> reference(std::string_view html, std::size_t i, std::size_t &length)
{
    // The longest reference decoded here is "&#x10FFFF;" or "&hellip;".
    constexpr std::size_t kLongest = 10;
    const std::size_t end = html.substr(i, kLongest + 1).find(';');
    if (end == std::string_view::npos || end < 2)
        return std::nullopt;
    const std::string_view name = html.substr(i + 1, end - 1);
    length = end + 1;
    if (name[0] == '#')
        return numericReference(name.substr(1));
    for (const NamedReference &named : kNamed) {
        if (named.name == name)
            return named.character;
    }
    return std::nullopt;
}

} // namespace

std::string htmlToText(std::string_view html)
{
    std::string text;
    text.reserve(html.size());
    // A tag ends at the next ">". Where it stands is looked up once for all
    // the tags before it, so that many "<" without a ">" cost one search.
    std::size_t close = 0;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<' && opensTag(html, i)) {
            if (close != std::string_view::npos && close <= i)
                close = html.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (isLineBreak(html.substr(i, close - i + 1)))
                    text += ' ';
                i = close + 1;
                continue;
            }
        } else if (c == '&') {
            std::size_t length = 0;
            if (const std::optional<char32_t> character = reference(html, i, length)) {
                text::appendCodePoint(text, *character);
                i += length;
                continue;
            }
        }
        text += c;
        ++i;
    }
    return text;
}

} // namespace wordlists
