#include "AnkiExport.h"

#include "DelimitedRow.h"
#include "WordList.h"

#include <initializer_list>
#include <string_view>

namespace wordlists {

namespace {

// Anki reads its notes as CSV: a field that begins with a double quote is
// a quoted one, and a line that begins with "#" a comment (the importer's
// header lines too). Such fields, and those holding a line break, are
// quoted; a quote inside a field is text as it stands.
bool needsQuotes(std::string_view field)
{
    return field.starts_with('"') || field.starts_with('#') ||
           field.find_first_of("\r\n") != std::string_view::npos;
}

void appendLine(std::string &out, std::initializer_list<std::string_view> fields)
{
    appendDelimitedRow(out, fields, '\t', "\n", needsQuotes);
}

} // namespace

std::string ankiText(const ExportedList &list)
{
    std::string out = "#separator:tab\n#html:false\n#columns:";
    appendLine(out, {cellOfLabel(list.label1), cellOfLabel(list.label2), "Beschreibung"});
    for (const wortrec &w : list.entries)
        appendLine(out, {w.s1, w.s2, exportedDescription(w)});
    return out;
}

} // namespace wordlists
