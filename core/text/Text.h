#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8. The rules about characters count code
// points, never bytes; trimming and upper-casing only ever touch ASCII, so
// they are safe to run on the bytes.
namespace text {

// Removes characters with codes 0 to 32 at both ends (blanks, tabs, line
// ends and the other control characters; 127 stays).
std::string_view trimView(std::string_view s);
std::string trim(std::string_view s);

// Upper-cases the letters a to z only; umlauts and ß stay as they are.
std::string upperAZ(std::string_view s);

// Number of characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view s);

std::string replaceAll(std::string_view s, char from, char to);

// TAB, CR and LF would split a field or a line of a dictionary file. They
// are the characters a one-line text holds as blanks instead.
constexpr bool breaksLine(char32_t c)
{
    return c == U'\t' || c == U'\r' || c == U'\n';
}

// The text with every character that breaks a line turned into a blank: what
// the editor's fields hold and what a field is written as.
std::string einzeilig(std::string_view s);

} // namespace text
