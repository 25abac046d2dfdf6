#include "CsvList.h"

#include "DictionaryFile.h"
#include "ImportWarnings.h"
#include "LanguageNames.h"
#include "TableRecords.h"

#include <algorithm>
#include <optional>

namespace wordlists {

namespace {

bool isLabel(std::string_view cell)
{
    return dic::isHeaderField(cell) || text::namesLanguage(cell);
}

bool isBlank(const Row &row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string &text) { return text.empty(); });
}

void takeLabelRow(WordList &list, Row &row)
{
    if ((isLabel(row[0]) && isLabel(row[1])) || row[0].empty() || row[1].empty()) {
        list.label1 = labelOf(row[0], kSprache1);
        list.label2 = labelOf(row[1], kSprache2);
        return;
    }
    list.uncertainFirstRow =
        wortrec{std::move(row[0]), std::move(row[1]), std::move(row[2]), std::move(row[3])};
}

} // namespace

ReadOutcome readCsvList(std::string_view text)
{
    ReadOutcome outcome;
    const std::optional<char> separator = detectSeparator(text);
    if (!separator) {
        outcome.failure = kUnknownFormat;
        return outcome;
    }
    TableRecords records(text, {*separator, {}});
    Row row;
    bool labelsTaken = false;
    while (records.next(row)) {
        makeOneLine(row);
        if (labelsTaken) {
            outcome.list.add(row);
        } else if (!isBlank(row)) {
            takeLabelRow(outcome.list, row);
            labelsTaken = true;
        }
    }
    return outcome;
}

} // namespace wordlists
