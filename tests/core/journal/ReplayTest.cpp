#include "Replay.h"

#include "BerlinTime.h"
#include "JournalLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace journal;

namespace {

// One answer to the entry Haus/house in direction 1, unless told otherwise.
std::string answer(const std::string &time, const std::string &result, char direction = '1')
{
    return time + '\t' + direction + '\t' + result + "\tHaus\thouse";
}

// One answer in direction 1 to the entry with these terms.
std::string answerTo(const std::string &time, const std::string &result, const std::string &s1,
                     const std::string &s2)
{
    return time + "\t1\t" + result + '\t' + s1 + '\t' + s2;
}

// A correction of the terms old1/old2 to new1/new2.
std::string renamed(const std::string &time, const std::string &old1, const std::string &old2,
                    const std::string &new1, const std::string &new2)
{
    return time + "\tumbenannt\t" + old1 + '\t' + old2 + '\t' + new1 + '\t' + new2;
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
        else if (const auto rename = parseRename(text))
            replay.add(*rename);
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
                    answer("2026-06-04T10:00:00+02:00", R)},
                   3,
                   "08.06.2026"},
        ReplayCase{"WrongPutsIntoBoxOne",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R), answer("2026-06-04T10:00:00+02:00", F)},
                   1,
                   "05.06.2026"},
        ReplayCase{"FirstAnswerWrong", {answer("2026-06-01T10:00:00+02:00", F)}, 1, "02.06.2026"},
        // Each answered on its due day; in box 5 a right answer renews the
        // 16 days.
        ReplayCase{"BoxFiveIsTheTop",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-04T10:00:00+02:00", R), answer("2026-06-08T10:00:00+02:00", R),
                    answer("2026-06-16T10:00:00+02:00", R), answer("2026-07-02T10:00:00+02:00", R)},
                   5,
                   "18.07.2026"},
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
        // 03:30 summer time on the 29th still belongs to the 28th: not yet
        // due; 00:30 summer time on the 30th belongs to the 29th: due.
        ReplayCase{"OverTheChangeToSummerTime",
                   {answer("2026-03-28T23:30:00+01:00", R), answer("2026-03-29T03:30:00+02:00", R),
                    answer("2026-03-29T22:30:00Z", R)},
                   2,
                   "31.03.2026"},
        // Written in UTC: 03:30 UTC on 25 October is 04:30 winter time in
        // Berlin, the night summer time ends: already the learning day of the
        // 25th, where UTC's would still be the 24th.
        ReplayCase{"UtcLineTakesTheReadersDay", {answer("2026-10-25T03:30:00Z", F)}, 1, "26.10.2026"},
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
                   {answer("2026-06-05T10:00:00+02:00", R), answer("2026-06-07T10:00:00+02:00", R),
                    answer("2026-06-01T10:00:00+02:00", F)},
                   3,
                   "11.06.2026"},
        ReplayCase{"EarlierRightsReadAfterAMistake",
                   {answer("2026-06-05T10:00:00+02:00", F), answer("2026-06-01T10:00:00+02:00", R),
                    answer("2026-06-02T10:00:00+02:00", R)},
                   1,
                   "06.06.2026"},
        // A right answer after the mistake is not due: a mistake stands,
        // whichever comes first in the second.
        ReplayCase{"SameSecondKeepsFileOrder_WrongFirst",
                   {answer("2026-06-01T10:00:00+02:00", F), answer("2026-06-01T10:00:00+02:00", R)},
                   1,
                   "02.06.2026"},
        ReplayCase{"SameSecondKeepsFileOrder_RightFirst",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-01T08:00:00Z", F)},
                   1,
                   "02.06.2026"},
        ReplayCase{"InvalidLinesPassedOver",
                   {"[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]",
                    answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", "Falsch"),
                    answer("2026-06-02 10:00:00+02:00", F), answer("2026-06-02T10:00:00+02:00", F, '3')},
                   1,
                   "02.06.2026"},

        // Only what was due moves up.
        ReplayCase{"SecondRoundTheSameEvening",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T18:00:00+02:00", R),
                    answer("2026-06-02T21:00:00+02:00", R), answer("2026-06-02T21:30:00+02:00", A)},
                   2,
                   "04.06.2026"},
        ReplayCase{"EarlyRightsChangeNothing",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", R), answer("2026-06-03T11:00:00+02:00", R)},
                   2,
                   "04.06.2026"},
        // "Fehler üben" right after the mistake leaves it in box 1.
        ReplayCase{"MistakeThenRightsTheSameDay",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-04T10:00:00+02:00", R), answer("2026-06-08T10:00:00+02:00", F),
                    answer("2026-06-08T10:05:00+02:00", R), answer("2026-06-08T10:10:00+02:00", A)},
                   1,
                   "09.06.2026"},
        ReplayCase{"WrongWhenNotDueStillCounts",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T10:00:00+02:00", R),
                    answer("2026-06-03T10:00:00+02:00", F)},
                   1,
                   "04.06.2026"},

        // A learning day runs from 04:00 to 04:00.
        ReplayCase{"AfterMidnightIsStillTheEvening",
                   {answer("2026-06-01T23:58:00+02:00", R), answer("2026-06-02T00:00:50+02:00", R)},
                   1,
                   "02.06.2026"},
        ReplayCase{"At0359TheDayBefore",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T03:59:59+02:00", R)},
                   1,
                   "02.06.2026"},
        ReplayCase{"At0401TheNewDay",
                   {answer("2026-06-01T10:00:00+02:00", R), answer("2026-06-02T04:01:00+02:00", R)},
                   2,
                   "04.06.2026"},
        ReplayCase{"WrongAt0359IsDueAt0400", {answer("2026-06-02T03:59:00+02:00", F)}, 1, "02.06.2026"},
        // The night summer time begins has 23 hours: 04:00 summer time is
        // 02:00 UTC.
        ReplayCase{"SummerTimeNight_At0359",
                   {answer("2026-03-28T10:00:00+01:00", R), answer("2026-03-29T01:59:00Z", R)},
                   1,
                   "29.03.2026"},
        ReplayCase{"SummerTimeNight_At0400",
                   {answer("2026-03-28T10:00:00+01:00", R), answer("2026-03-29T02:00:00Z", R)},
                   2,
                   "31.03.2026"},
        // The night it ends has 25 hours: 04:00 winter time is 03:00 UTC.
        ReplayCase{"WinterTimeNight_At0359",
                   {answer("2026-10-24T10:00:00+02:00", R), answer("2026-10-25T02:59:00Z", R)},
                   1,
                   "25.10.2026"},
        ReplayCase{"WinterTimeNight_At0400",
                   {answer("2026-10-24T10:00:00+02:00", R), answer("2026-10-25T03:00:00Z", R)},
                   2,
                   "27.10.2026"},

        // Corrections: the answers to the old terms count for the new ones.
        ReplayCase{"Corrected",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house"),
                    renamed("2026-06-03T10:00:00+02:00", "Hause", "house", "Haus", "house"),
                    answer("2026-06-04T10:00:00+02:00", R)},
                   3,
                   "08.06.2026"},
        ReplayCase{"CorrectionReadBeforeTheAnswersItMoves",
                   {renamed("2026-06-03T10:00:00+02:00", "Hause", "house", "Haus", "house"),
                    answer("2026-06-04T10:00:00+02:00", R),
                    answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house")},
                   3,
                   "08.06.2026"},
        // Answers to the old terms after the correction stay with them.
        ReplayCase{"CorrectionTakesOnlyEarlierAnswers",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    renamed("2026-06-01T12:00:00+02:00", "Hause", "house", "Haus", "house"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house")},
                   1,
                   "02.06.2026"},
        ReplayCase{"ChainOfCorrections",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hus", "hose"),
                    renamed("2026-06-01T12:00:00+02:00", "Hus", "hose", "Hause", "hose"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "hose"),
                    renamed("2026-06-03T10:00:00+02:00", "Hause", "hose", "Haus", "house"),
                    answer("2026-06-04T10:00:00+02:00", R)},
                   3,
                   "08.06.2026"},
        // Hause alone would be in box 2; joined in time order with Haus's
        // mistake, its right answer came after the mistake, not due.
        ReplayCase{"CorrectionOntoAnsweredTermsJoinsThem",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    answer("2026-06-02T10:00:00+02:00", F),
                    answerTo("2026-06-02T12:00:00+02:00", R, "Hause", "house"),
                    renamed("2026-06-03T10:00:00+02:00", "Hause", "house", "Haus", "house")},
                   1,
                   "03.06.2026"},
        ReplayCase{"CorrectionAfterAnAnswerOfItsSecond",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house"),
                    renamed("2026-06-02T10:00:00+02:00", "Hause", "house", "Haus", "house")},
                   2,
                   "04.06.2026"},
        ReplayCase{"CorrectionBeforeAnAnswerOfItsSecond",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    renamed("2026-06-02T10:00:00+02:00", "Hause", "house", "Haus", "house"),
                    answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house")},
                   1,
                   "02.06.2026"},
        ReplayCase{"CorrectionToOtherTermsTakesTheHistoryAway",
                   {answer("2026-06-01T10:00:00+02:00", R),
                    renamed("2026-06-02T10:00:00+02:00", "Haus", "house", "Hais", "house")},
                   0,
                   ""},
        ReplayCase{"CorrectionWithAnotherSecondFieldIsNoLine",
                   {answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
                    "2026-06-02T10:00:00+02:00\tumbenant\tHause\thouse\tHaus\thouse"},
                   0,
                   ""}),
    [](const auto &info) { return std::string(info.param.name); });

class ReplayTest : public BerlinTime
{
};

// 00:15 on the 2nd still counts for the learning day of the 1st, 04:00 for
// the 2nd.
TEST_F(ReplayTest, CountsAnswersPerLearningDay)
{
    const Replay replay = replayed({answer("2026-06-01T23:30:00+02:00", R), answer("2026-06-01T21:45:00Z", A),
                                    answer("2026-06-01T22:15:00Z", F, '2'),
                                    answer("2026-06-02T04:00:00+02:00", F), "not a line"});
    EXPECT_EQ(replay.answersOn(dayOf(2026, 6, 1)), (DayAnswers{dayOf(2026, 6, 1), 2, 1}));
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

// A correction moves both directions, and the entry is known by its new
// terms only.
TEST_F(ReplayTest, CorrectionCarriesBothDirections_AndTheEntryIsKnownByItsNewTerms)
{
    const Replay replay = replayed(
        {"2026-06-01T10:00:00+02:00\t2\tfalsch\tdie übung\tthe exercise",
         renamed("2026-06-01T11:00:00+02:00", "die übung", "the exercise", "die Übung", "the exercise")});
    EXPECT_EQ(replay.standing("die Übung", "the exercise", Direction::Second),
              (Standing{1, dayOf(2026, 6, 1)}));
    EXPECT_EQ(replay.standing("die übung", "the exercise", Direction::Second).box, 0);
    EXPECT_TRUE(replay.knows("die Übung", "the exercise"));
    EXPECT_FALSE(replay.knows("die übung", "the exercise"));
    EXPECT_FALSE(replay.knows("die Übung", "exercise"));
}

// A replay asked between lines gives what the lines so far give: the main
// window adds each answer and counts again.
TEST_F(ReplayTest, AskedBetweenLines_FollowsEachNewLine)
{
    Replay replay(systemClock());
    const auto add = [&](const std::string &text) {
        if (const auto line = parseLine(text))
            replay.add(*line);
        else
            replay.add(parseRename(text).value());
    };
    add(answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"));
    EXPECT_EQ(replay.standing("Hause", "house", Direction::First).box, 1);
    add(renamed("2026-06-01T12:00:00+02:00", "Hause", "house", "Haus", "house"));
    EXPECT_EQ(replay.standing("Haus", "house", Direction::First).box, 1);
    EXPECT_EQ(replay.standing("Hause", "house", Direction::First).box, 0);
    add(answer("2026-06-02T10:00:00+02:00", R));
    EXPECT_EQ(replay.standing("Haus", "house", Direction::First).box, 2);
    // A line of another computer, read later but given before the correction.
    add(answerTo("2026-06-01T11:00:00+02:00", F, "Hause", "house"));
    EXPECT_EQ(replay.standing("Haus", "house", Direction::First), (Standing{2, dayOf(2026, 6, 2)}));
    add(answerTo("2026-06-02T11:00:00+02:00", F, "Hause", "house"));
    EXPECT_EQ(replay.standing("Haus", "house", Direction::First).box, 2);
    EXPECT_EQ(replay.standing("Hause", "house", Direction::First).box, 1);
}

// Two computers' journals, each with a correction the other has not seen,
// joined end to end in either order, give the same boxes.
TEST_F(ReplayTest, TwoComputersJournalsJoinedInEitherOrder_GiveTheSameBoxes)
{
    const std::vector<std::string> home = {
        answerTo("2026-06-01T10:00:00+02:00", R, "Hause", "house"),
        answerTo("2026-06-01T10:00:00+02:00", R, "Baum", "tree"),
        answerTo("2026-06-02T10:00:00+02:00", R, "Hause", "house"),
        renamed("2026-06-02T20:00:00+02:00", "Hause", "house", "Haus", "house"),
        answer("2026-06-04T10:00:00+02:00", R),
    };
    const std::vector<std::string> office = {
        answerTo("2026-06-02T09:00:00+02:00", F, "Baum", "tree"),
        answerTo("2026-06-02T12:00:00+02:00", F, "Hause", "house"),
        renamed("2026-06-03T08:00:00+02:00", "Baum", "tree", "Baum", "a tree"),
        answerTo("2026-06-03T09:00:00+02:00", R, "Baum", "a tree"),
        answerTo("2026-06-05T09:00:00+02:00", R, "Hause", "house"),
    };
    std::vector<std::string> homeFirst = home, officeFirst = office;
    homeFirst.insert(homeFirst.end(), office.begin(), office.end());
    officeFirst.insert(officeFirst.end(), home.begin(), home.end());
    const Replay a = replayed(homeFirst), b = replayed(officeFirst);
    // Haus: right on the 1st and 2nd, the other's mistake at noon (box 1),
    // right on the 4th. Hause: answered again after the correction. Baum:
    // right, the other's mistake, right on the 3rd as "a tree".
    const std::vector<std::tuple<std::string, std::string, Standing>> expected = {
        {"Haus", "house", {2, dayOf(2026, 6, 4)}},
        {"Hause", "house", {1, dayOf(2026, 6, 5)}},
        {"Baum", "a tree", {2, dayOf(2026, 6, 3)}},
        {"Baum", "tree", {}},
    };
    for (const auto &[s1, s2, standing] : expected) {
        SCOPED_TRACE(s1 + "/" + s2);
        EXPECT_EQ(a.standing(s1, s2, Direction::First), standing);
        EXPECT_EQ(b.standing(s1, s2, Direction::First), standing);
    }
}

} // namespace
