#include "OverviewFigures.h"

#include "DictionaryFile.h"
#include "JournalFigures.h"
#include "JournalFile.h"
#include "Replay.h"

namespace journal {

OverviewFigures overviewFiguresOf(const std::string &dictionaryPath, const Clock &clock)
{
    OverviewFigures figures;
    dic::Dictionary dictionary;
    const dic::LoadOutcome outcome = dic::readDictionary(dictionaryPath, dictionary);
    if (outcome.result != dic::LoadResult::Loaded || outcome.readFailed) {
        // The labels stand in the tooltip even of a file cut short.
        if (outcome.result == dic::LoadResult::Loaded) {
            figures.sprachbez1 = dictionary.sprachbez1;
            figures.sprachbez2 = dictionary.sprachbez2;
        }
        return figures;
    }
    Replay replay(clock);
    // A journal read in part would give boxes no learner saw: one that fails
    // counts as none, as the main window then starts from none too.
    if (readJournal(journalPath(dictionaryPath), replay) != 0)
        replay = Replay(clock);
    const Day day = today(clock);
    figures.readable = true;
    figures.sprachbez1 = std::move(dictionary.sprachbez1);
    figures.sprachbez2 = std::move(dictionary.sprachbez2);
    figures.entries = static_cast<int>(dictionary.worte.size());
    for (const wortrec &w : dictionary.worte) {
        if (replay.standing(w.s1, w.s2, Direction::First).box == 0 &&
            replay.standing(w.s1, w.s2, Direction::Second).box == 0)
            ++figures.neu;
    }
    figures.dueFirst = dueCount(replay, dictionary.worte, Direction::First, day);
    figures.dueSecond = dueCount(replay, dictionary.worte, Direction::Second, day);
    figures.lastPractised = replay.lastAnswerDay();
    return figures;
}

std::string dueTodayText(const std::vector<OverviewFigures> &rows)
{
    int entries = 0;
    int dictionaries = 0;
    for (const OverviewFigures &row : rows) {
        const int due = row.dueFirst + row.dueSecond;
        entries += due;
        dictionaries += due > 0 ? 1 : 0;
    }
    return "Heute fällig: " + std::to_string(entries) + (entries == 1 ? " Eintrag" : " Einträge") + " in " +
           std::to_string(dictionaries) + (dictionaries == 1 ? " Wörterbuch" : " Wörterbüchern");
}

} // namespace journal
