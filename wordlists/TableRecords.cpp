#include "TableRecords.h"

#include "Text.h"

#include <algorithm>
#include <map>
#include <utility>

namespace wordlists {

TableRecords::TableRecords(std::string_view text, TableLayout layout)
    : m_text(text), m_layout(std::move(layout))
{
}

std::string *TableRecords::slot(Row &row, std::size_t column) const
{
    // At least this many columns before it are kept: none of the later ones is.
    if (column >= row.size() + m_layout.dropped.size())
        return nullptr;
    std::size_t before = 0;
    for (const std::size_t dropped : m_layout.dropped) {
        if (dropped == column)
            return nullptr;
        before += dropped < column ? 1 : 0;
    }
    const std::size_t kept = column - before;
    return kept < row.size() ? &row[kept] : nullptr;
}

bool TableRecords::next(Row &row)
{
    for (std::string &text : row)
        text.clear();
    if (m_pos >= m_text.size())
        return false;
    const char separator = m_layout.separator;
    m_fieldCount = 1;
    std::string *field = slot(row, 0);
    bool fieldStart = true;
    while (m_pos < m_text.size()) {
        if (fieldStart && m_text[m_pos] == '"') {
            // Quoted: up to the next quote that is not doubled; a missing
            // closing quote lets the field run to the end of the text.
            ++m_pos;
            for (;;) {
                const std::size_t quote = std::min(m_text.find('"', m_pos), m_text.size());
                if (field != nullptr)
                    field->append(m_text.substr(m_pos, quote - m_pos));
                m_pos = quote + 1;
                if (quote >= m_text.size() || m_pos >= m_text.size() || m_text[m_pos] != '"')
                    break;
                if (field != nullptr)
                    *field += '"';
                ++m_pos;
            }
            m_pos = std::min(m_pos, m_text.size());
        }
        fieldStart = false;
        // Unquoted text, also after a closing quote: up to a separator or a
        // line end.
        std::size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != separator && m_text[end] != '\r' && m_text[end] != '\n')
            ++end;
        if (field != nullptr)
            field->append(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        if (m_pos >= m_text.size())
            break;
        const char stop = m_text[m_pos++];
        if (stop == separator) {
            field = slot(row, m_fieldCount++);
            fieldStart = true;
            continue;
        }
        if (stop == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        break;
    }
    return true;
}

std::optional<char> detectSeparator(std::string_view text)
{
    // The first lines tell: a sample bounded in records and in size, so that
    // a table of one endless line is not read three times over.
    constexpr std::size_t kSampleRecords = 20;
    constexpr std::size_t kSampleSize = 64 * 1024;
    const std::string_view sample = text.substr(0, kSampleSize);
    std::optional<char> best;
    std::size_t bestScore = 0;
    for (const char separator : {'\t', ';', ','}) {
        TableRecords records(sample, {separator, {}});
        std::map<std::size_t, std::size_t> recordsByFieldCount;
        Row row;
        for (std::size_t taken = 0; taken < kSampleRecords && records.next(row);) {
            if (std::all_of(row.begin(), row.end(),
                            [](const std::string &cell) { return text::trimView(cell).empty(); }))
                continue; // a line without text says nothing of its separator
            ++taken;
            if (records.fieldCount() >= 2)
                ++recordsByFieldCount[records.fieldCount()];
        }
        for (const auto &[fields, count] : recordsByFieldCount) {
            if (count > bestScore) {
                bestScore = count;
                best = separator;
            }
        }
    }
    return best;
}

} // namespace wordlists
