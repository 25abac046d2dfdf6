#pragma once

#include "DictionaryState.h"
#include "Replay.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The rows of the table: the dictionary's entries in file order, the new
// ones after them.
namespace table {

// The file format has no entry without one of its two terms: such a row is
// left out when saving.
inline bool missesATerm(const wortrec &entry)
{
    return entry.s1.empty() || entry.s2.empty();
}

// A field of an entry by its column: 0 s1, 1 s2, 2 inf, 3 pic.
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

// The entries as the table edits them. An entry never moves: a deleted one
// is only marked, so that its index names it for as long as the table is
// open, and a dictionary of a million entries is taken over as it was read.
class TableRows
{
  public:
    explicit TableRows(Wortliste fileEntries);

    // Every entry, the deleted ones included.
    std::size_t size() const { return m_entries.size(); }
    // The entries not deleted.
    std::size_t liveCount() const { return m_entries.size() - m_deletedCount; }
    const wortrec &entry(std::size_t i) const { return m_entries[i]; }
    bool isDeleted(std::size_t i) const { return (m_state[i] & kDeleted) != 0; }

    // Changes a field, keeping what the file held before the first change.
    void setField(std::size_t i, int field, std::string value);
    void setDeleted(std::size_t i, bool deleted);
    void append(wortrec entry);
    // Removes the last entries appended.
    void dropLast(std::size_t count);

    SaveList saveList() const;
    // After a save: what was written is now what the file holds.
    void markSaved();

  private:
    static constexpr std::uint8_t kDeleted = 1;
    static constexpr std::uint8_t kInFile = 2; // stands in the file as saved last

    Wortliste m_entries;
    std::vector<std::uint8_t> m_state;
    std::size_t m_deletedCount = 0;
    // The entries of the file as it holds them, from their first change on.
    std::unordered_map<std::size_t, wortrec> m_before;
};

// The column "Fach": "neu" for an entry never answered, else its box.
std::string fachText(int box);
// The column "fällig am": "heute" for an entry due today or earlier, else
// the day as TT.MM.JJJJ.
std::string faelligText(const journal::Standing &standing, journal::Day today);

} // namespace table
