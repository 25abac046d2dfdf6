/*
 * Turns a replayed journal into figures for the loaded dictionary. Apart from answersPerDay, which
 * reads the replay by day alone, the counting functions look up each entry's standing by its two
 * terms and one direction. Nothing is kept between calls, and today comes from the caller, so
 * figures meant to agree must be given the same day.
 */
#include "JournalFigures.h"

#include <algorithm>

namespace journal {

std::array<int, kTopBox + 1> entriesPerBox(const Replay &replay, const Wortliste &worte, Direction direction)
{
    std::array<int, kTopBox + 1> counts{};
    // The box is used directly as an index, so it must lie between 0 and kTopBox.
    for (const wortrec &w : worte)
        ++counts[static_cast<std::size_t>(replay.standing(w.s1, w.s2, direction).box)];
    return counts;
}

std::vector<std::int32_t> dueEntries(const Replay &replay, const Wortliste &worte, Direction direction,
                                     Day today)
{
    std::vector<std::int32_t> due;
    std::int32_t index = 0;
    for (const wortrec &w : worte) {
        if (isDue(replay.standing(w.s1, w.s2, direction), today))
            due.push_back(index);
        // Counts entries that are not due as well, to stay the position in worte.
        ++index;
    }
    return due;
}

int dueCount(const Replay &replay, const Wortliste &worte, Direction direction, Day today)
{
    return static_cast<int>(std::count_if(worte.begin(), worte.end(), [&](const wortrec &w) {
        return isDue(replay.standing(w.s1, w.s2, direction), today);
    }));
}

std::array<int, 8> dueThisWeek(const Replay &replay, const Wortliste &worte, Direction direction, Day today)
{
    std::array<int, 8> counts{};
    for (const wortrec &w : worte) {
        const Day due = dueDay(replay.standing(w.s1, w.s2, direction));
        // With today 100, a due day of 103 goes to element 3 and 107 to element 7, while 108 is
        // counted nowhere.
        if (due <= today)
            ++counts[0];
        else if (due - today < static_cast<Day>(counts.size()))
            ++counts[static_cast<std::size_t>(due - today)];
    }
    return counts;
}

std::optional<Day> firstDueDay(const Replay &replay, const Wortliste &worte, Direction direction)
{
    std::optional<Day> first;
    for (const wortrec &w : worte) {
        const Day due = dueDay(replay.standing(w.s1, w.s2, direction));
        if (!first || due < *first)
            first = due;
        // Stopping early relies on no due day being before kAlwaysDue.
        if (due == kAlwaysDue)
            break;
    }
    return first;
}

std::string nothingDueText(Day next)
{
    return "Heute ist nichts fällig. Der nächste Eintrag ist am " + germanDate(next) + " fällig.";
}

std::vector<DayAnswers> answersPerDay(const Replay &replay, Day today, int days)
{
    std::vector<DayAnswers> answers;
    // For today 100 and 30 days this runs from 71 to 100; zero days give an empty list.
    for (Day day = today - days + 1; day <= today; ++day)
        answers.push_back(replay.answersOn(day));
    return answers;
}

} // namespace journal
