/*
 * Turns pasted text into rows of cells and rows back into text. Both ways pass every cell they
 * keep through text::einzeilig, so a line break inside a cell cannot split a row.
 */
#include "TabSeparated.h"

#include "Text.h"

namespace table {

std::vector<Cells> parseTabSeparated(std::string_view text, std::size_t columns)
{
    std::vector<Cells> rows;
    // Only one line end goes: "a\n\n" still gives two rows, "a" and one with a single empty cell,
    // while "\n" alone gives none.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (text.empty() || columns == 0)
        return rows;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Cells cells;
        for (;;) {
            const std::size_t tab = line.find('\t');
            // Cells beyond the limit are skipped, but the loop still runs to the end of the line.
            if (cells.size() < columns)
                cells.push_back(text::einzeilig(line.substr(0, tab)));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(cells));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return rows;
}

std::string tabSeparated(const std::vector<Cells> &rows)
{
    std::string out;
    for (const Cells &cells : rows) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += '\t';
            out += text::einzeilig(cells[i]);
        }
        out += '\n';
    }
    return out;
}

} // namespace table
