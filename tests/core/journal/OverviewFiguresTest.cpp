#include "OverviewFigures.h"

#include "BerlinTime.h"
#include "JournalFile.h"
#include "JournalLine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace journal;

namespace journal {

void PrintTo(const OverviewFigures &f, std::ostream *os)
{
    *os << (f.readable ? "readable " : "nicht lesbar ") << f.sprachbez1 << '/' << f.sprachbez2 << " entries "
        << f.entries << " neu " << f.neu << " due " << f.dueFirst << '/' << f.dueSecond << " last "
        << (f.lastPractised ? germanDate(*f.lastPractised) : "- -");
}

} // namespace journal

namespace {

const std::string kDictionary = "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n"
                                "Haus\thouse\tGebaeude\t\t\r\n"
                                "Baum\ttree\t\t\t\r\n"
                                "Tisch\ttable\t\t\t\r\n";

// One answer as the journal holds it, its time with the offset written.
std::string line(const std::string &time, char direction, const std::string &s1, const std::string &s2)
{
    return time + '\t' + direction + "\trichtig\t" + s1 + '\t' + s2 + '\n';
}

struct FiguresCase
{
    const char *name;
    std::optional<std::string> dictionary; // nothing: a folder stands under the dictionary's name
    std::optional<std::string> journal;    // nothing: no journal; lines after the header
    bool journalIsFolder;
    OverviewFigures expected;
};

void PrintTo(const FiguresCase &c, std::ostream *os)
{
    *os << c.name;
}

class OverviewFiguresTable : public BerlinTime, public ::testing::WithParamInterface<FiguresCase>
{
  protected:
    TempFolder folder;
};

// Noon of 2 June 2026 in Berlin: every answer below falls on a day well
// inside its own learning day.
TEST_P(OverviewFiguresTable, ReadsTheFiguresOfOneDictionary)
{
    const FiguresCase &c = GetParam();
    if (c.dictionary)
        folder.write("Englisch.dic", *c.dictionary);
    else
        std::filesystem::create_directory(folder.path("Englisch.dic"));
    if (c.journalIsFolder)
        std::filesystem::create_directory(folder.path("Englisch.lernstand"));
    else if (c.journal)
        folder.write("Englisch.lernstand", std::string(kHeader) + *c.journal);
    const std::string before = c.journal ? folder.read("Englisch.lernstand") : std::string();

    const Clock clock = fixedClock(parseTime("2026-06-02T12:00:00+02:00").value());
    const OverviewFigures figures = overviewFiguresOf(folder.path("Englisch.dic"), clock);

    EXPECT_EQ(figures, c.expected);
    // Only read: no journal is started, none is changed.
    if (c.journal) {
        EXPECT_EQ(folder.read("Englisch.lernstand"), before);
    } else if (!c.journalIsFolder) {
        EXPECT_FALSE(std::filesystem::exists(folder.path("Englisch.lernstand")));
    }
}

const OverviewFigures kAllNew{true, "[Deutsch]", "[Englisch]", 3, 3, 3, 3, std::nullopt};

OverviewFigures withLastPractised(OverviewFigures figures, Day day)
{
    figures.lastPractised = day;
    return figures;
}

INSTANTIATE_TEST_SUITE_P(
    Dictionaries, OverviewFiguresTable,
    ::testing::Values(FiguresCase{"NoJournal", kDictionary, std::nullopt, false, kAllNew},
                      // Answers to an entry no longer in the dictionary leave every entry
                      // new, but the day was still practised.
                      FiguresCase{"AllNew", kDictionary,
                                  line("2026-05-20T18:00:00+02:00", '1', "Katze", "cat"), false,
                                  withLastPractised(kAllNew, dayOf(2026, 5, 20))},
                      // Each entry answered today with its first language's term typed:
                      // due tomorrow that way, still new the other.
                      FiguresCase{"DueInTheSecondDirectionOnly",
                                  kDictionary,
                                  line("2026-06-02T09:00:00+02:00", '1', "Haus", "house") +
                                      line("2026-06-02T09:01:00+02:00", '1', "Baum", "tree") +
                                      line("2026-06-02T09:02:00+02:00", '1', "Tisch", "table"),
                                  false,
                                  {true, "[Deutsch]", "[Englisch]", 3, 0, 0, 3, dayOf(2026, 6, 2)}},
                      // Written in Tokyo at 02:00 on 2 June: 19:00 on 1 June in Berlin.
                      // Box 1 since 1 June is due on 2 June; read at its own date it would
                      // not be due before the 3rd.
                      FiguresCase{"LineOfAnotherTimeZone",
                                  kDictionary,
                                  line("2026-06-02T02:00:00+09:00", '2', "Haus", "house"),
                                  false,
                                  {true, "[Deutsch]", "[Englisch]", 3, 2, 3, 3, dayOf(2026, 6, 1)}},
                      FiguresCase{"JournalCannotBeRead", kDictionary, std::nullopt, true, kAllNew},
                      FiguresCase{"HeaderRefused",
                                  std::string("Deutsch\tEnglisch\r\nHaus\thouse\r\n"),
                                  line("2026-06-01T10:00:00+02:00", '1', "Haus", "house"),
                                  false,
                                  {}},
                      FiguresCase{"FolderUnderTheName", std::nullopt, std::nullopt, false, {}},
                      FiguresCase{"EmptyDictionary",
                                  std::string("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n"),
                                  std::nullopt,
                                  false,
                                  {true, "[Deutsch]", "[Englisch]", 0, 0, 0, 0, std::nullopt}}),
    [](const auto &info) { return std::string(info.param.name); });

struct TextCase
{
    const char *name;
    std::vector<std::pair<int, int>> due; // per row: direction 1, direction 2
    const char *text;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class DueTodayText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(DueTodayText, SumsBothDirectionsOfEveryRow)
{
    std::vector<OverviewFigures> rows;
    for (const auto &[first, second] : GetParam().due)
        rows.push_back({true, "[a]", "[b]", 10, 0, first, second, std::nullopt});
    EXPECT_EQ(dueTodayText(rows), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DueTodayText,
    ::testing::Values(
        TextCase{"NoRows", {}, "Heute fällig: 0 Einträge in 0 Wörterbüchern"},
        TextCase{"NothingDue", {{0, 0}, {0, 0}}, "Heute fällig: 0 Einträge in 0 Wörterbüchern"},
        TextCase{"OneEntry", {{0, 0}, {0, 1}}, "Heute fällig: 1 Eintrag in 1 Wörterbuch"},
        TextCase{"BothDirectionsCountEach", {{1, 1}}, "Heute fällig: 2 Einträge in 1 Wörterbuch"},
        TextCase{
            "OneEntryEachInTwo", {{1, 0}, {0, 0}, {0, 1}}, "Heute fällig: 2 Einträge in 2 Wörterbüchern"},
        TextCase{"Many", {{12, 3}, {0, 0}, {1, 0}}, "Heute fällig: 16 Einträge in 2 Wörterbüchern"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
