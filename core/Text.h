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

} // namespace text
