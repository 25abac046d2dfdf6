#pragma once

#include "ExportedList.h"

#include <string>

namespace wordlists {

// The list as a spreadsheet opens it and "importieren" reads it back: UTF-8
// with a byte-order mark (without one, spreadsheets take the text for the
// system's code page and garble the umlauts), ";" between the columns and
// CR LF after each row. The first row holds the two labels as they stand,
// "[Beschreibung]" and "[Bild]"; then each entry's term 1, term 2,
// description and picture name. A field that holds ";", a double quote or a
// line break is quoted as RFC 4180 writes it.
std::string csvText(const ExportedList &list);

} // namespace wordlists
