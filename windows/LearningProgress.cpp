#include "LearningProgress.h"

namespace {

// The journal counts days from 1970-01-01 on, as Qt's Julian day numbers count
// them from 4713 BC.
QDate dateOf(journal::Day day)
{
    return QDate(1970, 1, 1).addDays(day);
}

} // namespace

LearningProgress learningProgressOf(const session::ProgressFigures &figures)
{
    LearningProgress progress;
    progress.perBox = figures.perBox;
    for (const journal::DayAnswers &day : figures.lastDays)
        progress.lastDays.push_back({dateOf(day.day), day.right, day.wrong});
    for (std::size_t day = 0; day < figures.due.size(); ++day)
        progress.due.push_back({dateOf(figures.today + static_cast<journal::Day>(day)), figures.due[day]});
    return progress;
}
