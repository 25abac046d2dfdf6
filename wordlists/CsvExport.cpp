#include "CsvExport.h"

#include <initializer_list>
#include <string_view>

namespace wordlists {

namespace {

void appendField(std::string &out, std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendRow(std::string &out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first)
            out += ';';
        first = false;
        appendField(out, field);
    }
    out += "\r\n";
}

} // namespace

std::string csvText(const ExportedList &list)
{
    std::string out = "\xEF\xBB\xBF";
    appendRow(out, {list.label1, list.label2, "[Beschreibung]", "[Bild]"});
    for (const wortrec &w : list.entries)
        appendRow(out, {w.s1, w.s2, w.inf, w.pic});
    return out;
}

} // namespace wordlists
