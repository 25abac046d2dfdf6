#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Stepping through UTF-8 text character by character.
namespace text {

// Takes the character at text[i] into c and moves i past it. A byte that does
// not begin a valid sequence (overlong forms, surrogates and anything above
// U+10FFFF included) gives false and moves i past that one byte.
bool nextCodePoint(std::string_view text, std::size_t &i, char32_t &c);

// Appends the UTF-8 form of c.
void appendCodePoint(std::string &out, char32_t c);

} // namespace text
