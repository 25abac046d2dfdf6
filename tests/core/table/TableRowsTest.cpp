#include "TableRows.h"

#include "JournalClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TableRows, SaveWritesFileOrderLeavesOutDeletedAndMissingTermsAndPairsCorrections)
{
    table::TableRows rows({{"a", "A", "", ""}, {"b", "B", "", ""}, {"c", "C", "", ""}, {"d", "D", "", ""}});
    rows.append({"neu", "new", "", ""});
    rows.append({"", "leer", "", ""});
    rows.setField(0, 1, "AA");
    rows.setField(1, 0, "x"); // changed and changed back: no correction
    rows.setField(1, 0, "b");
    rows.setField(2, 0, "");     // a term emptied: left out
    rows.setField(3, 2, "Info"); // changed, then deleted: no correction
    rows.setDeleted(3, true);
    rows.setField(4, 2, "Info"); // new entries are no corrections
    EXPECT_EQ(rows.liveCount(), 5U);

    const table::SaveList list = rows.saveList();
    const Wortliste expected = {{"a", "AA", "", ""}, {"b", "B", "", ""}, {"neu", "new", "Info", ""}};
    EXPECT_EQ(list.entries, expected);
    ASSERT_EQ(list.corrections.size(), 1U);
    EXPECT_EQ(list.corrections[0].first, (wortrec{"a", "A", "", ""}));
    EXPECT_EQ(list.corrections[0].second, (wortrec{"a", "AA", "", ""}));

    // Once saved, the saved text is what later corrections start from, and
    // the new entry is one of the file; a deleted entry brought back is new.
    rows.markSaved();
    rows.setField(4, 0, "neuer");
    rows.setDeleted(3, false);
    rows.setField(3, 0, "dd");
    const table::SaveList again = rows.saveList();
    ASSERT_EQ(again.corrections.size(), 1U);
    EXPECT_EQ(again.corrections[0].first, (wortrec{"neu", "new", "Info", ""}));
    EXPECT_EQ(again.entries.size(), 4U);
}

TEST(TableRows, DroppingAppendedEntriesForgetsThem)
{
    table::TableRows rows({{"a", "A", "", ""}});
    rows.append({"b", "B", "", ""});
    rows.append({"c", "C", "", ""});
    rows.dropLast(2);
    EXPECT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.saveList().entries, (Wortliste{{"a", "A", "", ""}}));
}

TEST(TableRows, FachAndFaelligAreTextsOfTheStanding)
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
