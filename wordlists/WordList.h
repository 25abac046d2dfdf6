#pragma once

#include "DictionaryState.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A word list read from the file of another program or a spreadsheet, on its
// way to becoming a new dictionary. Texts are UTF-8.
namespace wordlists {

// The columns of a row as a dictionary line has them: term 1, term 2,
// description, picture name.
using Row = std::array<std::string, 4>;

struct WordList
{
    // The labels the file names, brackets included; empty where it names none.
    std::string label1;
    std::string label2;
    Wortliste entries;
    // Rows that cannot become an entry are counted, not kept.
    std::size_t withoutFirstTerm = 0;
    std::size_t withoutSecondTerm = 0;
    // A table's first row when it may be the labels or the first entry and
    // nothing in it shows which: the user decides (takeFirstRow).
    std::optional<wortrec> uncertainFirstRow;

    // Keeps the row as an entry, its texts made one line (makeOneLine), or
    // counts it as skipped when a term is empty. A row without any text is
    // passed over without counting. The row's texts are moved out.
    void add(Row &row);
};

// Every text of the row made one line as the editor makes it (TAB, CR and
// LF become blanks) and trimmed.
void makeOneLine(Row &row);

// A table cell as a label: a bracketed cell as it stands, any other put into
// brackets, an empty one giving the fallback.
std::string labelOf(std::string_view cell, std::string_view fallback);

// The cell that names a label in another program's list: the label without
// its brackets ("[Deutsch]" gives "Deutsch"), where labelOf makes that the
// label again once the import has trimmed it; otherwise ("[]", "[[a]]",
// "[ a ]") the label as it stands, which labelOf keeps.
std::string cellOfLabel(std::string_view label);

inline constexpr std::string_view kSprache1 = "[Sprache1]";
inline constexpr std::string_view kSprache2 = "[Sprache2]";

// Settles the uncertain first row as the labels or as the first entry.
void takeFirstRow(WordList &list, bool asLabels);

// The dictionary the list becomes: its labels, "[Sprache1]" and "[Sprache2]"
// where the file names none, and its entries, to be written in Windows-1252
// where every character fits and in UTF-8 otherwise.
dic::Dictionary dictionaryOf(WordList &&list);

// "<n> Einträge importiert." and a line for each kind of row skipped.
std::string summary(const WordList &list);

// A word list, or the German warning that says why the file gives none.
struct ReadOutcome
{
    WordList list;
    std::string failure; // empty when the list was read
};

} // namespace wordlists
