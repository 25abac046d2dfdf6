#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Cells as spreadsheet programs copy and paste them: one line per row, the
// cells of a row separated by tabs.
namespace table {

using Cells = std::vector<std::string>;

// The rows of pasted text, each with at most `columns` cells (the rest of a
// row is dropped). Lines end in CR LF or LF; a line end after the last line
// begins no row. A CR left inside a cell becomes a blank, as no cell holds a
// line break.
std::vector<Cells> parseTabSeparated(std::string_view text, std::size_t columns);

// The rows as lines of tab-separated cells, each line ended by LF.
std::string tabSeparated(const std::vector<Cells> &rows);

} // namespace table
