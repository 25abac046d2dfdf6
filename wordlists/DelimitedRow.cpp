#include "DelimitedRow.h"

namespace wordlists {

void appendDelimitedRow(std::string &out, std::initializer_list<std::string_view> fields, char separator,
                        std::string_view lineEnd, bool (*needsQuotes)(std::string_view field))
{
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first)
            out += separator;
        first = false;
        if (!needsQuotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += lineEnd;
}

} // namespace wordlists
