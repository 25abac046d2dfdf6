#pragma once

#include "DictionaryState.h"
#include "Replay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the windows show of a replay, for the loaded dictionary's entries in
// one direction. Entries with the same two terms share one history, and each
// of them counts (and is asked) on its own.
namespace journal {

// How many of the entries stand in box 0 ("neu") to 5.
std::array<int, kTopBox + 1> entriesPerBox(const Replay &replay, const Wortliste &worte, Direction direction);

// The indexes in worte of the entries due on `today` (new ones, those due
// today and those overdue), in the order of worte.
std::vector<std::int32_t> dueEntries(const Replay &replay, const Wortliste &worte, Direction direction,
                                     Day today);

// How many entries are due on `today`: the size of dueEntries, the "<n> fällig".
int dueCount(const Replay &replay, const Wortliste &worte, Direction direction, Day today);

// Element 0: the entries due on `today` (as dueCount); element i (1 to 7):
// those that become due on today + i, not counting those already due.
std::array<int, 8> dueThisWeek(const Replay &replay, const Wortliste &worte, Direction direction, Day today);

// The earliest due day of the entries: kAlwaysDue when one is new, nothing
// for an empty list. When nothing is due today, the day the next one is.
std::optional<Day> firstDueDay(const Replay &replay, const Wortliste &worte, Direction direction);

// "Heute ist nichts fällig. Der nächste Eintrag ist am TT.MM.JJJJ fällig."
std::string nothingDueText(Day next);

// The answers of the `days` days ending with `today`, oldest first, one
// element per day, days without answers included with zero counts; every
// line of the journal, both directions, whether or not its entry is still in
// the dictionary.
std::vector<DayAnswers> answersPerDay(const Replay &replay, Day today, int days = 30);

} // namespace journal
