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

// Entries are built in blocks: the calling thread builds one of
// kCallerBlock entries, a helper thread the next kHelperBlock, and so on.
// The caller also writes everything, so it takes the smaller share. Small
// dictionaries are built by the caller alone.
inline constexpr std::size_t kCallerBlock = 8 * 1024;
inline constexpr std::size_t kHelperBlock = 16 * 1024;

// Builds the file text of d in the encoding and hands it to flush in pieces
// of about a quarter megabyte, in order: the header line, an empty line,
// then one line per entry with both terms. NotEncodable when a text has no
// Windows-1252 form.
Produced produceText(const Datenrec &d, codepage::Encoding encoding, const Flush &flush);

} // namespace dic
