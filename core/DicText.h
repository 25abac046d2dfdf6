#pragma once

#include "Daten.h"

#include <functional>
#include <string_view>

// The text of a dictionary file, built piece by piece for the writer.
namespace dic {

// What building the file text came to.
enum class Produced { Done, NotEncodable, FlushFailed };

// Takes the next piece of the text; false stops the building.
using Flush = std::function<bool(std::string_view)>;

// Entries are built in blocks of this many; from two blocks on, a second
// thread builds every other block.
inline constexpr std::size_t kTextBlock = 16 * 1024;

// Builds the file text of d in the encoding and hands it to flush in pieces
// of about a megabyte, in order: the header line, an empty line, then one
// line per entry with both terms. NotEncodable when a text has no
// Windows-1252 form. Large dictionaries are built by two threads.
Produced produceText(const Datenrec &d, codepage::Encoding encoding, const Flush &flush);

} // namespace dic
