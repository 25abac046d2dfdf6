#include "TabSeparated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<table::Cells>;

TEST(TabSeparated, PastedTextBecomesRowsOfAtMostTheColumnsLeft)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::size_t columns;
        Rows rows;
    };
    const Case cases[] = {
        {"nothing", "", 4, {}},
        {"only a line end", "\n", 4, {}},
        {"one cell", "Haus", 4, {{"Haus"}}},
        {"a row", "Haus\thouse\tGebäude\thaus.jpg", 4, {{"Haus", "house", "Gebäude", "haus.jpg"}}},
        {"LF lines, last end ignored", "a\tb\nc\td\n", 4, {{"a", "b"}, {"c", "d"}}},
        {"CR LF lines", "a\tb\r\nc\td\r\n", 4, {{"a", "b"}, {"c", "d"}}},
        {"no last line end", "a\r\nb", 4, {{"a"}, {"b"}}},
        {"an empty line between is a row", "a\n\nb", 4, {{"a"}, {""}, {"b"}}},
        {"cells past the last column dropped", "1\t2\t3\t4\t5\t6", 4, {{"1", "2", "3", "4"}}},
        {"from the third column on", "1\t2\t3", 2, {{"1", "2"}}},
        {"empty cells kept", "\tb\t\t", 4, {{"", "b", "", ""}}},
        {"a lone CR is a blank", "a\rb\tc", 4, {{"a b", "c"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table::parseTabSeparated(c.text, c.columns), c.rows);
    }
}

TEST(TabSeparated, CopiedRowsPasteBackAsTheyWere)
{
    const Rows rows = {{"Haus", "house"}, {"", "Straße"}, {"x", ""}};
    const std::string copied = table::tabSeparated(rows);
    EXPECT_EQ(copied, "Haus\thouse\n\tStraße\nx\t\n");
    EXPECT_EQ(table::parseTabSeparated(copied, 2), rows);
}

} // namespace
