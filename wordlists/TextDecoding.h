#pragma once

#include <string>

// The bytes of a word list as UTF-8 text.
namespace wordlists {

// A byte-order mark decides: UTF-8 (the mark is dropped), UTF-16 little or
// big endian. Without one, the text is UTF-8 when its bytes are valid UTF-8
// and hold a non-ASCII byte, and Windows-1252 otherwise, as dictionaries are
// read. The bytes are taken over, so that text already in UTF-8 costs no
// copy.
std::string decodeText(std::string bytes);

} // namespace wordlists
