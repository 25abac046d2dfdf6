#pragma once

#include "WordList.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace wordlists {

// Where the columns of a table go.
struct TableLayout
{
    char separator = '\t';
    // Columns (counted from 0) that hold nothing of an entry, such as Anki's
    // tags: they are passed over, and the columns after them move up.
    std::vector<std::size_t> dropped;
};

// The records of a table, one after the other, as RFC 4180 writes them:
// fields separated by the separator, records ended by CR LF, CR or LF. A
// field that begins with a double quote runs to the next lone one; two
// quotes inside stand for one, and separators and line ends inside are text.
// Only the first four columns that are not dropped are kept, so a record of
// a million fields costs no memory; the work is one pass over the text.
class TableRecords
{
  public:
    TableRecords(std::string_view text, TableLayout layout);

    // Takes the next record's columns into row, the others emptied; false
    // once the text has ended.
    bool next(Row &row);
    // The number of fields of the record taken last, dropped ones included.
    std::size_t fieldCount() const { return m_fieldCount; }

  private:
    std::string *slot(Row &row, std::size_t column) const;

    std::string_view m_text;
    TableLayout m_layout;
    std::size_t m_pos = 0;
    std::size_t m_fieldCount = 0;
};

// The separator of a table: of TAB, ";" and ",", the one that splits the
// most of its first records into the same number of fields, two or more; on
// a tie the one named first. Nothing when none splits a record.
std::optional<char> detectSeparator(std::string_view text);

} // namespace wordlists
