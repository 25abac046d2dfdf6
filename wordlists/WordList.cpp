#include "WordList.h"

#include "DictionaryFile.h"
#include "Text.h"

#include <algorithm>
#include <utility>

namespace wordlists {

namespace {

void makeOneLine(std::string &text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return text::breaksLine(static_cast<unsigned char>(c)); },
        ' ');
    const std::string_view kept = text::trimView(text);
    const auto begin = static_cast<std::size_t>(kept.data() - text.data());
    text.erase(begin + kept.size());
    text.erase(0, begin);
}

// "1 Zeile ohne ersten Begriff übersprungen", "3 Zeilen ...".
std::string skippedLine(std::size_t count, std::string_view without)
{
    return std::to_string(count) + (count == 1 ? " Zeile " : " Zeilen ") + std::string(without) +
           " übersprungen";
}

} // namespace

void makeOneLine(Row &row)
{
    for (std::string &text : row)
        makeOneLine(text);
}

void WordList::add(Row &row)
{
    makeOneLine(row);
    if (std::all_of(row.begin(), row.end(), [](const std::string &text) { return text.empty(); }))
        return;
    if (row[0].empty()) {
        ++withoutFirstTerm;
        return;
    }
    if (row[1].empty()) {
        ++withoutSecondTerm;
        return;
    }
    entries.push_back({std::move(row[0]), std::move(row[1]), std::move(row[2]), std::move(row[3])});
}

std::string labelOf(std::string_view cell, std::string_view fallback)
{
    if (cell.empty())
        return std::string(fallback);
    if (dic::isHeaderField(cell))
        return std::string(cell);
    std::string label;
    label.reserve(cell.size() + 2);
    label += '[';
    label += cell;
    label += ']';
    return label;
}

std::string cellOfLabel(std::string_view label)
{
    if (!dic::isHeaderField(label))
        return std::string(label);
    std::string inner(label.substr(1, label.size() - 2));
    std::string asRead = inner;
    makeOneLine(asRead);
    return labelOf(asRead, {}) == label ? inner : std::string(label);
}

void takeFirstRow(WordList &list, bool asLabels)
{
    if (!list.uncertainFirstRow)
        return;
    if (asLabels) {
        list.label1 = labelOf(list.uncertainFirstRow->s1, kSprache1);
        list.label2 = labelOf(list.uncertainFirstRow->s2, kSprache2);
    } else {
        list.entries.push_front(std::move(*list.uncertainFirstRow));
    }
    list.uncertainFirstRow.reset();
}

dic::Dictionary dictionaryOf(WordList &&list)
{
    dic::Dictionary d;
    d.sprachbez1 = list.label1.empty() ? std::string(kSprache1) : std::move(list.label1);
    d.sprachbez2 = list.label2.empty() ? std::string(kSprache2) : std::move(list.label2);
    d.worte = std::move(list.entries);
    // The writer falls back to UTF-8 by itself where a text needs it.
    d.kodierung = dic::Encoding::Windows1252;
    return d;
}

std::string summary(const WordList &list)
{
    std::string text = std::to_string(list.entries.size()) + " Einträge importiert.";
    if (list.withoutFirstTerm > 0)
        text += "\n\r" + skippedLine(list.withoutFirstTerm, "ohne ersten Begriff");
    if (list.withoutSecondTerm > 0)
        text += "\n\r" + skippedLine(list.withoutSecondTerm, "ohne zweiten Begriff");
    return text;
}

} // namespace wordlists
