#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace wordlists {

// Appends one row of a delimited text: the fields between `separator`s,
// ended by `lineEnd`. A field for which `needsQuotes` holds is written in
// double quotes with its own quotes doubled, as RFC 4180 writes them and as
// spreadsheets and Anki read them.
void appendDelimitedRow(std::string &out, std::initializer_list<std::string_view> fields, char separator,
                        std::string_view lineEnd, bool (*needsQuotes)(std::string_view field));

} // namespace wordlists
