#pragma once

#include "ExportedList.h"

#include <string>

namespace wordlists {

// The list as Anki's "Notes in Plain Text": the header lines
// "#separator:tab", "#html:false" and "#columns:" with the two labels (see
// cellOfLabel) and "Beschreibung", then each entry's term 1, term 2 and
// description on a line of its own, lines ended by LF, as Anki writes them.
// Pictures are not taken along. UTF-8 without a byte-order mark.
std::string ankiText(const ExportedList &list);

} // namespace wordlists
