#include "Replay.h"

#include "BerlinTime.h"
#include "JournalLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace journal;

namespace {

// One answer to the entry Haus/house in direction 1, unless told otherwise.
std::string answer(const std::string &time, const std::string &result, char direction = '1')
{
    return time + '\t' + direction + '\t' + result + "\tHaus\thouse";
}

struct ReplayCase
{
    const char *name;
    std::vector<std::string> lines; // in file order
    int box;
    std::string due; // "TT.MM.JJJJ"; empty: always due (box 0)
};

void PrintTo(const ReplayCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds the lines that parse, in order, as reading a journal does.
Replay replayed(const std::vector<std::string> &lines)
{
    Replay replay(systemClock());
    for (const std::string &text : lines) {
        if (const auto line = parseLine(text))
            replay.add(*line);
    }
    return replay;
}

class ReplayTable : public BerlinTime, public ::testing::WithParamInterface<ReplayCase>
{
};

TEST_P(ReplayTable, GivesBoxAndDueDay)
{
    const Standing standing = replayed(GetParam().lines).standing("Haus", "house", Direction::First);
    EXPECT_EQ(standing.box, GetParam().box);
    if (GetParam().due.empty())
        EXPECT_EQ(dueDay(standing), kAlwaysDue);
    else
        EXPECT_EQ(germanDate(dueDay(standing)), GetParam().due);
}

const std::string R = "richtig", A = "fast richtig", F = "falsch";

INSTANTIATE_TEST_SUITE_P(
    Replays, ReplayTable,
    ::testing::Values(
        ReplayCase{"NeverAnswered", {"2026-06-01T10:00:00+02:00\t1\trichtig\tBaum\ttree"}, 0, ""},
        ReplayCase{"OnlyTheOtherDirection", {answer("2026-06-01T10:00:00+02:00", R, '2')}, 0, ""},
        ReplayCase{"TwoRight",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R)},
                   2,
                   "04.06.2026"},
        ReplayCase{"AlmostRightMovesUpToo",
                   {answer("2026-06-01T10:00:00+02:00", A), answer("2026-06-02T10:00:00+02:00", A),
                    answer("2026-06-03T10:00:00+02:00", R)},
                   3,
                   "07.06.2026"},
        ReplayCase{"WrongPutsIntoBoxOne",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R), answer("2026-06-04T10:00:00+02:00", F)},
                   1,
                   "05.06.2026"},
        ReplayCase{"FirstAnswerWrong", {answer("2026-06-01T10:00:00+02:00", F)}, 1, "02.06.2026"},
        ReplayCase{"BoxFiveIsTheTop",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R), answer("2026-06-04T10:00:00+02:00", R),
                    answer("2026-06-05T10:00:00+02:00", R), answer("2026-06-06T10:00:00+02:00", R),
                    answer("2026-06-07T10:00:00+02:00", R)},
                   5,
                   "23.06.2026"},
        ReplayCase{"WrongInTheTopBoxThenRight",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R), answer("2026-06-04T10:00:00+02:00", R),
                    answer("2026-06-05T10:00:00+02:00", R), answer("2026-06-06T10:00:00+02:00", R),
                    answer("2026-06-20T10:00:00+02:00", F), answer("2026-06-21T10:00:00+02:00", R)},
                   2,
                   "23.06.2026"},
        ReplayCase{"OverAMonthEnd",
                   {answer("2026-01-30T09:00:00+01:00", R), answer("2026-01-31T09:00:00+01:00", R)},
                   2,
                   "02.02.2026"},
        ReplayCase{"OverAYearEnd",
                   {answer("2026-12-20T09:00:00+01:00", R), answer("2026-12-21T09:00:00+01:00", R),
                    answer("2026-12-23T09:00:00+01:00", R), answer("2026-12-28T18:00:00+01:00", R)},
                   4,
                   "05.01.2027"},
        // Berlin changes to summer time on 29 March 2026, 02:00.
        ReplayCase{"LateOnTheEveOfSummerTime", {answer("2026-03-28T23:30:00+01:00", R)}, 1, "29.03.2026"},
        ReplayCase{"OverTheChangeToSummerTime",
                   {answer("2026-03-28T23:30:00+01:00", R), answer("2026-03-29T03:30:00+02:00", R),
                    answer("2026-03-29T22:30:00Z", R)}, // 00:30 summer time on the 30th
                   3,
                   "03.04.2026"},
        // Written in UTC: 22:30 UTC on 24 October is 00:30 summer time on the
        // 25th in Berlin, the night summer time ends.
        ReplayCase{"UtcLineTakesTheReadersDay", {answer("2026-10-24T22:30:00Z", F)}, 1, "26.10.2026"},
        // Written in Tokyo on the 2nd, read in Berlin on the 1st.
        ReplayCase{"OtherZoneTakesTheReadersDay", {answer("2026-06-02T06:00:00+09:00", R)}, 1, "02.06.2026"},
        // A conflict copy appended after the journal it branched from: the
        // later lines come first, and the replay counts them in time order.
        ReplayCase{"TwoJournalsJoinedOutOfOrder",
                   {answer("2026-06-10T10:00:00+02:00", F), answer("2026-06-11T10:00:00+02:00", R),
                    answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R)},
                   2,
                   "13.06.2026"},
        ReplayCase{"EarlierMistakeReadLater",
                   {answer("2026-06-05T10:00:00+02:00", R), answer("2026-06-06T10:00:00+02:00", R),
                    answer("2026-06-01T10:00:00+02:00", F)},
                   3,
                   "10.06.2026"},
        ReplayCase{"EarlierRightsReadAfterAMistake",
                   {answer("2026-06-05T10:00:00+02:00", F), answer("2026-06-01T10:00:00+02:00", R),
                    answer("2026-06-02T10:00:00+02:00", R)},
                   1,
                   "06.06.2026"},
        ReplayCase{"SameSecondKeepsFileOrder_WrongFirst",
                   {answer("2026-06-01T10:00:00+02:00", F), answer("2026-06-01T10:00:00+02:00", R)},
                   2,
                   "03.06.2026"},
        ReplayCase{"SameSecondKeepsFileOrder_RightFirst",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-01T08:00:00Z", F)},
                   1,
                   "02.06.2026"},
        ReplayCase{"InvalidLinesPassedOver",
                   {"[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]",
                    answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", "Falsch"),
                    answer("2026-06-02 10:00:00+02:00", F), answer("2026-06-02T10:00:00+02:00", F, '3')},
                   1,
                   "02.06.2026"}),
    [](const auto &info) { return std::string(info.param.name); });

class ReplayTest : public BerlinTime
{
};

TEST_F(ReplayTest, CountsAnswersPerLocalDay)
{
    const Replay replay = replayed({answer("2026-06-01T23:30:00+02:00", R), answer("2026-06-01T21:45:00Z", A),
                                    answer("2026-06-01T22:15:00Z", F, '2'), "not a line"});
    EXPECT_EQ(replay.answersOn(dayOf(2026, 6, 1)), (DayAnswers{dayOf(2026, 6, 1), 2, 0}));
    EXPECT_EQ(replay.answersOn(dayOf(2026, 6, 2)), (DayAnswers{dayOf(2026, 6, 2), 0, 1}));
    EXPECT_EQ(replay.answersOn(dayOf(2026, 6, 3)), (DayAnswers{dayOf(2026, 6, 3), 0, 0}));
}

TEST_F(ReplayTest, KeepsOneHistoryPerEntryAndDirection_InOneEntry)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(answer("2026-06-01T10:00:00+02:00", i % 3 == 0 ? F : R));
    lines.push_back(answer("2026-06-01T10:00:00+02:00", R, '2'));
    const Replay replay = replayed(lines);
    EXPECT_EQ(replay.entryCount(), 1u); // both directions in one entry
    // The last mistake was line 99, then nothing: box 1.
    EXPECT_EQ(replay.standing("Haus", "house", Direction::First).box, 1);
    EXPECT_EQ(replay.standing("Haus", "house", Direction::Second).box, 1);
    EXPECT_EQ(replay.standing("Haus", "House", Direction::First).box, 0);
}

} // namespace
