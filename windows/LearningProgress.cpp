#include "LearningProgress.h"

#include "JournalFigures.h"

namespace {

// The journal counts days from 1970-01-01 on, as Qt's Julian day numbers count
// them from 4713 BC.
QDate dateOf(journal::Day day)
{
    return QDate(1970, 1, 1).addDays(day);
}

} // namespace

LearningProgress learningProgressOf(const journal::Replay &replay, const Wortliste &worte,
                                    journal::Direction direction, journal::Day today)
{
    LearningProgress figures;
    figures.perBox = journal::entriesPerBox(replay, worte, direction);
    for (const journal::DayAnswers &day : journal::answersPerDay(replay, today, 30))
        figures.lastDays.push_back({dateOf(day.day), day.right, day.wrong});
    const std::array<int, 8> due = journal::dueThisWeek(replay, worte, direction, today);
    for (std::size_t day = 0; day < due.size(); ++day)
        figures.due.push_back({dateOf(today + static_cast<journal::Day>(day)), due[day]});
    return figures;
}
