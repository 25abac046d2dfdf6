#pragma once

#include "WordList.h"

#include <string_view>

namespace wordlists {

// Anki's "Notes in Plain Text" export begins with header lines such as
// "#separator:tab" and "#html:true".
bool isAnkiExport(std::string_view text);

// The notes of such an export, each a row as in a CSV table, without a row of
// labels. Its header lines are honoured: "#separator:" names the separator
// (tab, comma, semicolon, space, pipe, colon or the character itself;
// otherwise it is found as in a CSV table), "#html:true" makes each field the
// text its HTML shows, and the columns that "#tags column:", "#deck column:",
// "#notetype column:" and "#guid column:" name are dropped, and the names that
// "#columns:" gives the two terms' columns are the labels (a name without
// brackets put into them). Every other line
// beginning with "#" in the header is passed over.
ReadOutcome readAnkiList(std::string_view text);

} // namespace wordlists
