/*
 * Gathers the figures of one dictionary direction from the journal's replay; the answers of the
 * last days take no direction, so they are the same for both.
 */
#include "ProgressFigures.h"

#include "JournalFigures.h"

namespace session {

ProgressFigures progressOf(const journal::Replay &replay, const Wortliste &worte, dic::Direction direction,
                           journal::Day today)
{
    ProgressFigures figures;
    figures.perBox = journal::entriesPerBox(replay, worte, direction);
    figures.lastDays = journal::answersPerDay(replay, today, 30);
    figures.today = today;
    figures.due = journal::dueThisWeek(replay, worte, direction, today);
    return figures;
}

} // namespace session
