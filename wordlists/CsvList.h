#pragma once

#include "WordList.h"

#include <string_view>

namespace wordlists {

// A table saved as CSV or TSV: the separator is found among TAB, ";" and ","
// (detectSeparator); columns 1 to 4 are term 1, term 2, description and
// picture name, as in a dictionary file. Lines without any text are passed
// over. The first row is the labels when its first two cells are bracketed
// (taken as they stand) or name languages (put into brackets), and also when
// it cannot be an entry, lacking a term; otherwise it may be either, and the
// list holds it as uncertainFirstRow.
ReadOutcome readCsvList(std::string_view text);

} // namespace wordlists
