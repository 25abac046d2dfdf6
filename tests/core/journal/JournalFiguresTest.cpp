/*
 * Checks the counts drawn from a replay and a word list together: entries per box, due entries,
 * the coming week and answers per day. The fixture fills a list of six entries, and each test adds
 * answers to its replay before asking for figures. List and replay meet only through the two
 * terms, so an answer counts for each entry that carries them.
 */
#include "JournalFigures.h"

#include "BerlinTime.h"

#include <gtest/gtest.h>

#include <string>

using namespace journal;

namespace {

class JournalFiguresTest : public BerlinTime
{
  protected:
    void SetUp() override
    {
        BerlinTime::SetUp();
        for (const char *s1 : {"eins", "zwei", "drei", "vier", "fünf"})
            worte.push_back({s1, std::string(s1) + "-en", "", ""});
        worte.push_back({"eins", "eins-en", "Doppel", ""}); // same terms: same history
    }
    // The second term is built as SetUp builds it; with any other, the answer would belong to no
    // entry of the list.
    void answer(const char *time, const char *s1, Result result, Direction direction = Direction::First)
    {
        replay.add(Line{parseTime(time).value(), direction, result, s1, std::string(s1) + "-en"});
    }

    Wortliste worte;
    Replay replay{systemClock()};
};

TEST_F(JournalFiguresTest, CountsBoxesDueEntriesAndTheComingWeek)
{
    answer("2026-06-01T10:00:00+02:00", "eins", Result::Right); // box 1, due 2 June
    answer("2026-06-01T10:00:00+02:00", "zwei", Result::Right);
    answer("2026-06-02T10:00:00+02:00", "zwei", Result::Right); // box 2, due 4 June
    answer("2026-06-02T10:00:00+02:00", "drei", Result::Wrong); // box 1, due 3 June
    answer("2026-06-02T10:00:00+02:00", "vier", Result::Wrong, Direction::Second);
    const Day today = dayOf(2026, 6, 2);

    // Box 0 holds vier and fünf, box 1 eins, drei and the second eins, box 2 zwei.
    EXPECT_EQ(entriesPerBox(replay, worte, Direction::First), (std::array<int, 6>{2, 3, 1, 0, 0, 0}));
    EXPECT_EQ(dueEntries(replay, worte, Direction::First, today), (std::vector<std::int32_t>{0, 3, 4, 5}));
    EXPECT_EQ(dueCount(replay, worte, Direction::First, today), 4);
    // Slot 0 is today, with the never answered entries in it; drei follows on 3 June, zwei on 4
    // June.
    EXPECT_EQ(dueThisWeek(replay, worte, Direction::First, today),
              (std::array<int, 8>{4, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(firstDueDay(replay, worte, Direction::First), kAlwaysDue);
    EXPECT_EQ(dueCount(replay, worte, Direction::Second, today), 5); // vier is due tomorrow there
}

TEST_F(JournalFiguresTest, FirstDueDayWhenNothingIsDue)
{
    for (const char *s1 : {"eins", "zwei", "drei", "vier", "fünf"})
        answer("2026-12-30T10:00:00+01:00", s1, Result::Right);
    answer("2026-12-31T10:00:00+01:00", "drei", Result::Right);
    const Day today = dayOf(2026, 12, 30);
    EXPECT_EQ(dueCount(replay, worte, Direction::First, today), 0);
    EXPECT_EQ(germanDate(firstDueDay(replay, worte, Direction::First).value()), "31.12.2026");
    // Due on 31 December are eins, its double, zwei, vier and fünf; drei, in box 2 since the 31st,
    // follows on 2 January, three days after today.
    EXPECT_EQ(dueThisWeek(replay, worte, Direction::First, today),
              (std::array<int, 8>{0, 5, 0, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(firstDueDay(replay, Wortliste{}, Direction::First).has_value());
}

TEST_F(JournalFiguresTest, AnswersOfTheLastDaysOldestFirst)
{
    answer("2026-05-31T10:00:00+02:00", "eins", Result::Right);
    answer("2026-06-01T10:00:00+02:00", "eins", Result::Wrong);
    answer("2026-06-01T11:00:00+02:00", "zwei", Result::AlmostRight, Direction::Second);
    const auto days = answersPerDay(replay, dayOf(2026, 6, 2), 30);
    ASSERT_EQ(days.size(), 30u);
    // Thirty days ending on 2 June begin on 4 May; days without answers keep their place.
    EXPECT_EQ(days.front().day, dayOf(2026, 5, 4));
    EXPECT_EQ(days[27], (DayAnswers{dayOf(2026, 5, 31), 1, 0}));
    EXPECT_EQ(days[28], (DayAnswers{dayOf(2026, 6, 1), 1, 1}));
    EXPECT_EQ(days[29], (DayAnswers{dayOf(2026, 6, 2), 0, 0}));
}

} // namespace
