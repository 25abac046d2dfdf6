#pragma once

#include "WordList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wordlists {

// Word lists are read whole. None comes near this size (a list of a million
// entries is some 30 MB); a larger file is refused before it is read, so that
// a wrong choice in the file dialog cannot exhaust the memory.
inline constexpr std::size_t kLargestFile = 256 * 1024 * 1024;

// Reads a word list from the bytes of its file, recognising its format by
// content: KVTML, an Anki export, or a CSV or TSV table (see their readers).
// A file that holds none of them, or no entry with both terms, gives a
// failure; an uncertain first row counts as a possible entry.
ReadOutcome readWordList(std::string bytes);

// The same from the file at path (in the file system's encoding): a file
// that cannot be read, and one larger than kLargestFile, give a failure too.
ReadOutcome readWordListFile(const std::string &path);

} // namespace wordlists
