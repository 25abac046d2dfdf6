#include "TextFinder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Finding compares as "Akzente ignorieren" does: case and accents folded,
// "ß" is "ss", inside any of the four texts.
TEST(TextFinder, FindsAPartOfATextWithCaseAndAccentsFolded)
{
    struct Case
    {
        std::string typed;
        std::string text;
        bool found;
    };
    const Case cases[] = {
        {"", "", true},
        {"", "Haus", true},
        {"haus", "Haustür", true},
        {"HAUS", "das Haus", true},
        {"tur", "Haustür", true},
        {"TÜR", "Haustür", true},
        {"haustür", "HAUSTUR", true},
        {"strasse", "Straße", true},
        {"STRAßE", "strasse", true},
        {"ß", "Fluss", true},
        {"ecole", "ÉCOLE", true},
        {"École", "ecole", true},
        {"ça", "CA", true},
        {"ae", "Æsir", true},
        {"lodz", "ŁÓDŹ", true},
        {"σίσυφος", "ΣΊΣΥΦΟΣ", true},
        {"tür", "Tor", false},
        {"hausx", "Haus", false},
        {"ue", "Tür", false},    // an umlaut is its base letter alone
        {"\xE4", "a\xE4", true}, // bytes that are not UTF-8 stand for themselves
        {"\xE4", "a", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed + " in " + c.text);
        EXPECT_EQ(table::TextFinder(c.typed).foundIn(c.text), c.found);
    }
}

TEST(TextFinder, LooksAtAllFourTextsOfAnEntry)
{
    const wortrec entry{"Apfel", "apple", "Obst, rund", "äpfel.jpg"};
    for (const char *typed : {"APF", "ppl", "RUND", "JPG", "pfel.j"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(table::TextFinder(typed).foundIn(entry));
    }
    EXPECT_FALSE(table::TextFinder("Birne").foundIn(entry));
    // Texts are searched one by one, never across two of them.
    EXPECT_FALSE(table::TextFinder("apfelapple").foundIn(entry));
}

// A longer search holding the shorter one finds only what that found, so
// typing on may look at the rows shown only.
TEST(TextFinder, NarrowsASearchOnlyWhenItHoldsIt)
{
    EXPECT_TRUE(table::TextFinder("haus").narrows(table::TextFinder("")));
    EXPECT_TRUE(table::TextFinder("Haus").narrows(table::TextFinder("au")));
    EXPECT_TRUE(table::TextFinder("STRASSE").narrows(table::TextFinder("ß")));
    EXPECT_FALSE(table::TextFinder("hau").narrows(table::TextFinder("haus")));
    EXPECT_FALSE(table::TextFinder("").narrows(table::TextFinder("a")));
    EXPECT_FALSE(table::TextFinder("hxus").narrows(table::TextFinder("haus")));
}

} // namespace
