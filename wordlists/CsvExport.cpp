#include "CsvExport.h"

#include "DelimitedRow.h"

#include <initializer_list>
#include <string_view>

namespace wordlists {

namespace {

bool needsQuotes(std::string_view field)
{
    return field.find_first_of(";\"\r\n") != std::string_view::npos;
}

void appendRow(std::string &out, std::initializer_list<std::string_view> fields)
{
    appendDelimitedRow(out, fields, ';', "\r\n", needsQuotes);
}

} // namespace

std::string csvText(const ExportedList &list)
{
    std::string out = "\xEF\xBB\xBF";
    appendRow(out, {list.label1, list.label2, "[Beschreibung]", "[Bild]"});
    for (const wortrec &w : list.entries)
        appendRow(out, {w.s1, w.s2, exportedDescription(w), w.pic});
    return out;
}

} // namespace wordlists
