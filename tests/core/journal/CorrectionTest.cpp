#include "Correction.h"

#include "BerlinTime.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace journal;

namespace {

struct CorrectionCase
{
    const char *name;
    const char *oldS1;
    const char *oldS2;
    const char *newS1;
    const char *newS2;
    bool correction;
};

void PrintTo(const CorrectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class CorrectionTable : public ::testing::TestWithParam<CorrectionCase>
{
};

TEST_P(CorrectionTable, TellsACorrectionFromANewEntry)
{
    const CorrectionCase &c = GetParam();
    EXPECT_EQ(isCorrection(c.oldS1, c.oldS2, c.newS1, c.newS2), c.correction);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CorrectionTable,
    ::testing::Values(
        CorrectionCase{"LetterCase", "die übung", "the exercise", "die Übung", "the exercise", true},
        // One term the same apart from case and accents: the other may change
        // entirely.
        CorrectionCase{"CaseKeptOtherReplaced", "die übung", "the exersize", "die Übung", "practice", true},
        CorrectionCase{"AccentsKeptOtherReplaced", "cafe", "coffee", "Café", "coffee house", true},
        CorrectionCase{"SecondTermFixed", "Bank", "bench", "Bank", "bank", true},
        CorrectionCase{"OneLetterEach", "Hause", "huose", "Haus", "house", true},
        CorrectionCase{"TwoLettersEach", "Hasu", "mousse", "Haus", "house", true},
        CorrectionCase{"ThreeLettersInOne", "Haus", "house", "Bauch", "houses", false},
        CorrectionCase{"BothReplaced", "Haus", "house", "Baum", "tree", false},
        CorrectionCase{"Swapped", "Haus", "house", "house", "Haus", false},
        // Two letters of Cyrillic are four bytes: letters count, not bytes.
        CorrectionCase{"LettersNotBytes", "дома", "house", "дымы", "houses", true},
        CorrectionCase{"Unchanged", "Haus", "house", "Haus", "house", false},
        CorrectionCase{"TermEmptied", "Haus", "house", "Haus", "", false},
        CorrectionCase{"TermBlanked", "Haus", "house", "Haus", " ", false},
        CorrectionCase{"EntryEmptied", "Haus", "house", "", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

class CorrectionsOfTest : public BerlinTime
{
  protected:
    void answer(const char *s1, const char *s2, Direction direction, Result result = Result::Right)
    {
        replay.add(Line{parseTime("2026-06-01T10:00:00+02:00").value(), direction, result, s1, s2});
    }

    Replay replay{systemClock()};
};

// Lines only for corrections of entries the journal knows, whichever
// direction they were answered in, each once; the lines carry the entry's
// history over.
TEST_F(CorrectionsOfTest, WritesLinesForCorrectedKnownEntriesOnly)
{
    answer("die übung", "the exercise", Direction::Second);
    answer("Baum", "tree", Direction::First, Result::Wrong);
    const std::vector<EntryChange> changes = {
        {{"die übung", "the exercise", "", ""}, {"die Übung", "the exercise", "", ""}},
        {{"Baum", "tree", "", ""}, {"Baum", "tree", "neu: eine Beschreibung", ""}},     // terms unchanged
        {{"Katze", "cat", "", ""}, {"Katze", "cats", "", ""}},                          // never answered
        {{"Baum", "tree", "", ""}, {"Haus", "house", "", ""}},                          // replaced
        {{"Baum", "tree", "", ""}, {"", "", "", ""}},                                   // emptied
        {{"die übung", "the exercise", "", ""}, {"die Übung", "the exercise", "", ""}}, // a duplicate
    };
    const Instant now = parseTime("2026-06-02T10:00:00+02:00").value();
    const std::vector<Rename> renames = correctionsOf(replay, changes, now);
    EXPECT_EQ(renames,
              (std::vector<Rename>{{now, "die übung", "the exercise", "die Übung", "the exercise"}}));
    for (const Rename &rename : renames)
        replay.add(rename);
    EXPECT_EQ(replay.standing("die Übung", "the exercise", Direction::Second).box, 1);

    // Corrected once, it is known by its new terms only.
    const std::vector<EntryChange> again = {
        {{"die übung", "the exercise", "", ""}, {"die Übungen", "the exercise", "", ""}},
        {{"die Übung", "the exercise", "", ""}, {"die Übung", "the exercises", "", ""}},
    };
    EXPECT_EQ(correctionsOf(replay, again, now),
              (std::vector<Rename>{{now, "die Übung", "the exercise", "die Übung", "the exercises"}}));
}

} // namespace
