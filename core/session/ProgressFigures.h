#pragma once

#include "DictionaryState.h"
#include "Replay.h"

#include <array>
#include <vector>

namespace session {

// What the "Lernstand" window shows for one direction of a dictionary,
// computed from the journal's replay and the day: charts and texts are drawn
// from these alone, so a journal of any length gives the same few items.
struct ProgressFigures
{
    // Entries per box: [0] never answered ("neu"), [1] to [5] "Fach 1" to "Fach 5".
    std::array<int, journal::kTopBox + 1> perBox{};
    // The answers of the last 30 days, oldest first, today last; days
    // without answers too.
    std::vector<journal::DayAnswers> lastDays;
    journal::Day today = 0;
    // The entries due today (every new one and every one overdue too), then
    // on each of the next 7 days.
    std::array<int, 8> due{};
};

ProgressFigures progressOf(const journal::Replay &replay, const Wortliste &worte, dic::Direction direction,
                           journal::Day today);

} // namespace session
