#pragma once

#include <string>
#include <string_view>

// Dictionary files are bytes. Old ones are Windows-1252, newer ones may be
// UTF-8; inside the program all text is UTF-8.
namespace dic {

enum class Encoding { Windows1252, Utf8 };

// Valid UTF-8: no cut or stray sequence, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

bool hasNonAscii(std::string_view bytes);

// A file is UTF-8 when its bytes are valid UTF-8 and hold at least one
// non-ASCII byte; plain ASCII and everything else is Windows-1252.
Encoding detect(std::string_view bytes);

// Every one of the 256 bytes is a character (the five bytes that
// Windows-1252 leaves undefined are the C1 controls of the same number), so
// decoding and encoding again gives the same bytes.
std::string windows1252ToUtf8(std::string_view bytes);
// The same, appended to utf8: a text decoded line by line into one string
// needs no new memory for every line.
void appendWindows1252AsUtf8(std::string_view bytes, std::string &utf8);

// Appends the UTF-8 text to bytes in Windows-1252. False, with only part of
// it appended, when it is not valid UTF-8 or holds a character that
// Windows-1252 lacks.
bool appendUtf8AsWindows1252(std::string_view utf8, std::string &bytes);

} // namespace dic
