#include "TableRow.h"

#include "JournalClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<table::TableRow> rowsOf(const std::vector<wortrec> &entries, bool inFile)
{
    std::vector<table::TableRow> rows;
    for (const wortrec &w : entries)
        rows.push_back({w, inFile, nullptr, std::nullopt});
    return rows;
}

TEST(TableRow, SaveWritesFileOrderLeavesOutMissingTermsAndPairsCorrections)
{
    std::vector<table::TableRow> rows =
        rowsOf({{"a", "A", "", ""}, {"b", "B", "", ""}, {"c", "C", "", ""}}, true);
    for (table::TableRow &row : rowsOf({{"neu", "new", "", ""}, {"", "leer", "", ""}}, false))
        rows.push_back(std::move(row));
    table::setField(rows[0], 1, "AA");
    table::setField(rows[1], 0, "x"); // changed and changed back: no correction
    table::setField(rows[1], 0, "b");
    table::setField(rows[2], 0, "");     // a term emptied: left out, as if deleted
    table::setField(rows[3], 2, "Info"); // new entries are no corrections

    const table::SaveList list = table::saveList(rows);
    const Wortliste expected = {{"a", "AA", "", ""}, {"b", "B", "", ""}, {"neu", "new", "Info", ""}};
    EXPECT_EQ(list.entries, expected);
    ASSERT_EQ(list.corrections.size(), 1U);
    EXPECT_EQ(list.corrections[0].first, (wortrec{"a", "A", "", ""}));
    EXPECT_EQ(list.corrections[0].second, (wortrec{"a", "AA", "", ""}));

    // Once saved, the saved text is what later corrections start from, and
    // the new entry is one of the file.
    table::markSaved(rows);
    table::setField(rows[3], 0, "neuer");
    const table::SaveList again = table::saveList(rows);
    ASSERT_EQ(again.corrections.size(), 1U);
    EXPECT_EQ(again.corrections[0].first, (wortrec{"neu", "new", "Info", ""}));
    EXPECT_FALSE(rows[4].inFile);
}

TEST(TableRow, ChangingATermForgetsTheStanding)
{
    std::vector<table::TableRow> rows = rowsOf({{"a", "A", "", ""}}, true);
    rows[0].standing = journal::Standing{3, 100};
    table::setField(rows[0], 2, "Info");
    EXPECT_TRUE(rows[0].standing.has_value());
    table::setField(rows[0], 1, "B");
    EXPECT_FALSE(rows[0].standing.has_value());
}

TEST(TableRow, FachAndFaelligAreTextsOfTheStanding)
{
    const journal::Day today = journal::dayOf(2024, 3, 10);
    struct Case
    {
        journal::Standing standing;
        std::string fach;
        std::string faellig;
    };
    const Case cases[] = {
        {{0, 0}, "neu", "heute"},        {{1, today - 1}, "1", "heute"}, // due yesterday
        {{1, today - 3}, "1", "heute"},                                  // overdue
        {{1, today}, "1", "11.03.2024"},                                 // answered today, due tomorrow
        {{5, today}, "5", "26.03.2024"}, {{3, today - 4}, "3", "heute"}, // due exactly today
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fach + " " + c.faellig);
        EXPECT_EQ(table::fachText(c.standing.box), c.fach);
        EXPECT_EQ(table::faelligText(c.standing, today), c.faellig);
    }
}

} // namespace
