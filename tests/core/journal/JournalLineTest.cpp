/*
 * Checks the text form of journal lines, which are tab-separated fields, and the time and date
 * functions beneath them. Two tables hold lines that must or must not parse, one for answers and
 * one for corrections. Further tests format a value, compare the exact text and parse it back to
 * an equal value. Times are compared as instants, whatever offset they were written with; the last
 * test turns instants into Berlin calendar days.
 */
#include "JournalLine.h"

#include "BerlinTime.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace journal;

namespace {

// One row of either table; valid refers to the parser that the table is about.
struct LineCase
{
    const char *name;
    std::string text;
    bool valid;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of LineCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class JournalLineTable : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(JournalLineTable, ParsesOnlyWellFormedAnswers)
{
    EXPECT_EQ(parseLine(GetParam().text).has_value(), GetParam().valid);
}

// A valid time shared by many cases, so that a rejected line fails for the field its case is
// about.
const std::string kTime = "2026-12-17T21:30:05+01:00";

// An empty term is allowed, but the number of fields, the spelling of the result and the offset
// are strict. 2026 is no leap year, so 29 February fails. The literal is split after \xDF because
// the following e is a hex digit and would be taken into the escape. \xC3 opens a two-byte UTF-8
// character whose second byte is absent.
INSTANTIATE_TEST_SUITE_P(
    Lines, JournalLineTable,
    ::testing::Values(
        LineCase{"Right", kTime + "\t1\trichtig\tHaus\thouse", true},
        LineCase{"AlmostRight", kTime + "\t2\tfast richtig\tHaus\thouse", true},
        LineCase{"Wrong", kTime + "\t1\tfalsch\tHaustür\tfront door", true},
        LineCase{"UtcWithZ", "2026-12-17T20:30:05Z\t1\trichtig\tHaus\thouse", true},
        LineCase{"NegativeOffset", "2026-12-17T15:30:05-05:00\t1\trichtig\tHaus\thouse", true},
        LineCase{"EmptyTerm", kTime + "\t1\trichtig\t\thouse", true},
        LineCase{"Header", "[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]", false},
        LineCase{"FourFields", kTime + "\t1\trichtig\tHaus", false},
        LineCase{"SixFields", kTime + "\t1\trichtig\tHaus\thouse\textra", false},
        LineCase{"Empty", "", false},
        LineCase{"NoOffset", "2026-12-17T21:30:05\t1\trichtig\tHaus\thouse", false},
        LineCase{"OffsetWithoutColon", "2026-12-17T21:30:05+0100\t1\trichtig\tHaus\thouse", false},
        LineCase{"NoSeconds", "2026-12-17T21:30+01:00\t1\trichtig\tHaus\thouse", false},
        LineCase{"DayThatDoesNotExist", "2026-02-29T21:30:05+01:00\t1\trichtig\tHaus\thouse", false},
        LineCase{"Hour24", "2026-12-17T24:00:00+01:00\t1\trichtig\tHaus\thouse", false},
        LineCase{"DateWithBlank", "2026-12-17 21:30:05+01:00\t1\trichtig\tHaus\thouse", false},
        LineCase{"DirectionThree", kTime + "\t3\trichtig\tHaus\thouse", false},
        LineCase{"ResultCapitalised", kTime + "\t1\tRichtig\tHaus\thouse", false},
        LineCase{"ResultWithBlank", kTime + "\t1\trichtig \tHaus\thouse", false},
        LineCase{"Windows1252Term",
                 kTime + "\t1\trichtig\tStra\xDF"
                         "e\tstreet",
                 false},
        LineCase{"CutUtf8", kTime + "\t1\trichtig\tHaus\thouse\xC3", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Correction lines: six fields, "umbenannt" second; anything else with six
// fields is no line at all, and a correction is no answer.
class RenameLineTable : public ::testing::TestWithParam<LineCase>
{
};

// The second check keeps the two kinds of line apart, so that no correction is ever counted as an
// answer. The case with five fields has an answer's length and must fail there because "umbenannt"
// is no direction.
TEST_P(RenameLineTable, ParsesOnlyWellFormedCorrections)
{
    EXPECT_EQ(parseRename(GetParam().text).has_value(), GetParam().valid);
    EXPECT_FALSE(parseLine(GetParam().text).has_value());
}

// Six fields alone do not make a correction: the second must be exactly "umbenannt", in lower
// case. The new terms are checked for UTF-8 as well, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Lines, RenameLineTable,
    ::testing::Values(
        LineCase{"Correction", kTime + "\tumbenannt\tdie übung\tthe exercise\tdie Übung\tthe exercise", true},
        LineCase{"UtcWithZ", "2026-12-17T20:30:05Z\tumbenannt\tHause\thouse\tHaus\thouse", true},
        LineCase{"OtherSecondField", kTime + "\t1\tHause\thouse\tHaus\thouse", false},
        LineCase{"Capitalised", kTime + "\tUmbenannt\tHause\thouse\tHaus\thouse", false},
        LineCase{"FiveFields", kTime + "\tumbenannt\tHause\thouse\tHaus", false},
        LineCase{"SevenFields", kTime + "\tumbenannt\tHause\thouse\tHaus\thouse\textra", false},
        LineCase{"BadTime", "2026-12-17 21:30:05+01:00\tumbenannt\tHause\thouse\tHaus\thouse", false},
        LineCase{"Windows1252Term",
                 kTime + "\tumbenannt\tStrasse\tstreet\tStra\xDF"
                         "e\tstreet",
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// The two entries differ only in the case of one umlaut, which has to survive writing and reading.
TEST(JournalLineTest, WritesACorrectionInLocalTime_AndReadsItBack)
{
    const Rename rename{parseTime("2026-12-17T20:30:05Z").value(), "die übung", "the exercise", "die Übung",
                        "the exercise"};
    const std::string text = formatRename(rename, 3600);
    EXPECT_EQ(text,
              "2026-12-17T21:30:05+01:00\tumbenannt\tdie übung\tthe exercise\tdie Übung\tthe exercise\n");
    // The formatted text ends with LF, but the parser takes a line without it, so the last
    // character is cut off.
    EXPECT_EQ(parseRename(std::string_view(text).substr(0, text.size() - 1)), rename);
}

TEST(JournalLineTest, WritesLocalTimeWithItsOffset_AndReadsItBack)
{
    const Line line{parseTime("2026-12-17T20:30:05Z").value(), Direction::Second, Result::AlmostRight, "Haus",
                    "house"};
    const std::string text = formatLine(line, 3600);
    EXPECT_EQ(text, "2026-12-17T21:30:05+01:00\t2\tfast richtig\tHaus\thouse\n");
    EXPECT_EQ(parseLine(std::string_view(text).substr(0, text.size() - 1)), line);
    // Offsets count seconds east of UTC and may be negative and include minutes: 20:30:05 less
    // 5:30 is 15:00:05.
    EXPECT_EQ(formatTime(line.time, -(5 * 3600 + 30 * 60)), "2026-12-17T15:00:05-05:30");
    // The same instant in UTC, written as +00:00, never as Z.
    EXPECT_EQ(formatTime(line.time, 0), "2026-12-17T20:30:05+00:00");
}

TEST(JournalLineTest, AnInstantIsTheSameWhateverOffsetWroteIt)
{
    // 00:30 at +01:00 and 08:30 at +09:00 are both 23:30 UTC of the day before, here across the
    // turn of the year.
    EXPECT_EQ(parseTime("2026-01-01T00:30:00+01:00"), parseTime("2025-12-31T23:30:00Z"));
    EXPECT_EQ(parseTime("2026-01-01T08:30:00+09:00"), parseTime("2025-12-31T23:30:00Z"));
}

class JournalDateTest : public BerlinTime
{
};

// A local day changes at midnight, unlike a learning day, which changes at 04:00. The instants are
// chosen so that the day in UTC and the day in Berlin differ.
TEST_F(JournalDateTest, LocalDayFollowsTheTimeZoneOfTheReader)
{
    const Clock clock = systemClock();
    // 23:30 UTC on 31 December is already New Year's Day in Berlin.
    EXPECT_EQ(germanDate(localDay(clock, *parseTime("2026-12-31T23:30:00Z"))), "01.01.2027");
    // Summer time: 22:30 UTC on 24 October is 00:30 CEST on the 25th.
    EXPECT_EQ(germanDate(localDay(clock, *parseTime("2026-10-24T22:30:00Z"))), "25.10.2026");
    // Winter time again: 23:30 UTC on 25 October is 00:30 CET on the 26th.
    EXPECT_EQ(germanDate(localDay(clock, *parseTime("2026-10-25T23:30:00Z"))), "26.10.2026");
    // The offset is in seconds and belongs to the instant asked about: two hours in July, when
    // summer time holds.
    EXPECT_EQ(clock.utcOffset(*parseTime("2026-07-01T12:00:00Z")), 7200);
    // Days are counted from 1 January 1970 as day 0.
    EXPECT_EQ(dayOf(1970, 1, 1), 0);
    EXPECT_EQ(germanDate(dayOf(2027, 1, 2)), "02.01.2027");
}

} // namespace
