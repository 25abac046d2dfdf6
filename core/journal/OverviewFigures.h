#pragma once

#include "JournalClock.h"

#include <optional>
#include <string>
#include <vector>

// What the "Übersicht" shows of one dictionary of the program folder: read
// from its file and its journal alone, without loading it, and with the same
// figures the main window shows once it is loaded.
namespace journal {

struct OverviewFigures
{
    // False when the header is refused or the file was read only in part:
    // the row says "nicht lesbar" and its figures are none.
    bool readable = false;
    std::string sprachbez1; // brackets included, as the header has them
    std::string sprachbez2;
    int entries = 0;
    // Never answered in either direction.
    int neu = 0;
    int dueFirst = 0;  // due today with the first language's term typed
    int dueSecond = 0; // ... with the second one's
    // The day of the journal's latest answer, of any entry, either direction.
    std::optional<Day> lastPractised;

    bool operator==(const OverviewFigures &) const = default;
};

// Reads the dictionary at dictionaryPath and its journal. Nothing is written
// and no message is made: a journal that cannot be read counts as none, as
// an overview has nobody to warn.
OverviewFigures overviewFiguresOf(const std::string &dictionaryPath, const Clock &clock);

// "Heute fällig: <n> Einträge in <k> Wörterbüchern": n both directions' due
// entries of every row, k the rows with anything due; "1 Eintrag", "in 1
// Wörterbuch" in the singular.
std::string dueTodayText(const std::vector<OverviewFigures> &rows);

} // namespace journal
