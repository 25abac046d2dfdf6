#pragma once

#include "DictionaryState.h"
#include "Replay.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rows of the table: the dictionary's entries in file order, the new
// ones after them, each remembering what it was in the file.
namespace table {

struct TableRow
{
    wortrec entry;
    // The entry stands in the file as saved last; a new one does not yet.
    bool inFile = false;
    // The entry as the file holds it, kept at its first change only, so
    // that a table of a million untouched entries holds each once.
    std::unique_ptr<wortrec> before;
    // Where the entry stands in the journal, asked once it is shown or
    // sorted by; forgotten when a term changes.
    mutable std::optional<journal::Standing> standing;
};

// The file format has no entry without one of its two terms: such a row is
// left out when saving.
inline bool missesATerm(const wortrec &entry)
{
    return entry.s1.empty() || entry.s2.empty();
}

// Changes a field (0: s1, 1: s2, 2: inf, 3: pic) of a row, keeping what the
// file held before the first change.
void setField(TableRow &row, int field, std::string value);
const std::string &field(const wortrec &entry, int field);
std::string &field(wortrec &entry, int field);

// What a save writes and what it corrects.
struct SaveList
{
    Wortliste entries; // in file order, new ones at the end, none missing a term
    // The entries of the file that were changed, as the file held them and
    // as they are now; deleted entries are no corrections.
    std::vector<std::pair<wortrec, wortrec>> corrections;
};
SaveList saveList(const std::vector<TableRow> &rows);

// After a save: what was written is now what the file holds.
void markSaved(std::vector<TableRow> &rows);

// The column "Fach": "neu" for an entry never answered, else its box.
std::string fachText(int box);
// The column "fällig am": "heute" for an entry due today or earlier, else
// the day as TT.MM.JJJJ.
std::string faelligText(const journal::Standing &standing, journal::Day today);

} // namespace table
