#include "AnkiList.h"

#include "CaseFolding.h"
#include "HtmlText.h"
#include "ImportWarnings.h"
#include "TableRecords.h"
#include "Text.h"

#include <charconv>
#include <map>
#include <optional>

namespace wordlists {

namespace {

constexpr std::size_t kLongestName = 32;

struct Header
{
    std::optional<char> separator;
    bool html = false;
    TableLayout layout;
    // The names of the columns, separated as the notes are; read once the
    // separator and the columns to drop are known.
    std::optional<std::string_view> columns;
    std::size_t length = 0; // of the header lines, line ends included
};

std::string_view lineAt(std::string_view text, std::size_t pos, std::size_t &next)
{
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos)
        end = text.size();
    next = end;
    if (next < text.size() && text[next] == '\r')
        ++next;
    if (next < text.size() && text[next] == '\n')
        ++next;
    return text.substr(pos, end - pos);
}

std::optional<char> separatorNamed(std::string_view value)
{
    struct Named
    {
        std::string_view name;
        char separator;
    };
    constexpr Named kNamed[] = {{"tab", '\t'},  {"comma", ','}, {"semicolon", ';'},
                                {"space", ' '}, {"pipe", '|'},  {"colon", ':'}};
    if (value.size() == 1)
        return value[0];
    const std::string folded = text::foldCase(text::trimView(value));
    for (const Named &named : kNamed) {
        if (folded == named.name)
            return named.separator;
    }
    return std::nullopt;
}

// "#tags column:3" names the third column; counted from 0 here.
std::optional<std::size_t> columnNamed(std::string_view value)
{
    value = text::trimView(value);
    std::size_t column = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), column);
    if (error != std::errc() || end != value.data() + value.size() || column < 1)
        return std::nullopt;
    return column - 1;
}

Header readHeader(std::string_view text)
{
    Header header;
    // The columns of tags, deck, note type and note id, each named at most
    // once: a header that names one again moves it.
    std::map<std::string, std::size_t> dropped;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == '#') {
        std::size_t next = 0;
        const std::string_view line = lineAt(text, pos + 1, next);
        pos = next;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        // The keys and names Anki writes are short; a long line is no header
        // line of Anki's and is not folded.
        const std::string_view rawKey = text::trimView(line.substr(0, colon));
        const std::string_view value = line.substr(colon + 1);
        // The one line that names things of the user's, of any length.
        if (rawKey.size() <= kLongestName && text::foldCase(rawKey) == "columns") {
            header.columns = value;
            continue;
        }
        if (rawKey.size() > kLongestName || text::trimView(value).size() > kLongestName)
            continue;
        const std::string key = text::foldCase(rawKey);
        if (key == "separator")
            header.separator = separatorNamed(value);
        else if (key == "html")
            header.html = text::foldCase(text::trimView(value)) == "true";
        else if (key == "tags column" || key == "deck column" || key == "notetype column" ||
                 key == "guid column") {
            if (const std::optional<std::size_t> column = columnNamed(value))
                dropped[key] = *column;
        }
    }
    for (const auto &[key, column] : dropped)
        header.layout.dropped.push_back(column);
    header.length = pos;
    return header;
}

// "#columns:" names the columns; the names of the two terms' columns are the
// labels, as the first row of a table would give them.
void takeLabels(const Header &header, WordList &list)
{
    if (!header.columns)
        return;
    TableRecords names(*header.columns, header.layout);
    Row row;
    if (!names.next(row))
        return;
    makeOneLine(row);
    list.label1 = labelOf(row[0], {});
    list.label2 = labelOf(row[1], {});
}

} // namespace

bool isAnkiExport(std::string_view text)
{
    return text.starts_with("#separator:") || text.starts_with("#html:");
}

ReadOutcome readAnkiList(std::string_view text)
{
    ReadOutcome outcome;
    Header header = readHeader(text);
    const std::string_view notes = text.substr(header.length);
    if (!header.separator)
        header.separator = detectSeparator(notes);
    if (!header.separator) {
        outcome.failure = kUnknownFormat;
        return outcome;
    }
    header.layout.separator = *header.separator;
    takeLabels(header, outcome.list);
    TableRecords records(notes, header.layout);
    Row row;
    while (records.next(row)) {
        if (header.html) {
            for (std::string &field : row)
                field = htmlToText(field);
        }
        outcome.list.add(row);
    }
    return outcome;
}

} // namespace wordlists
