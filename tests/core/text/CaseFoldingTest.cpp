#include "CaseFolding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CaseFolding, FoldsEveryLetterOneToOne)
{
    struct Case
    {
        std::string text;
        std::string folded;
    };
    const Case cases[] = {
        {"HAUSTÜR", "haustür"},
        {"Äpfel Übung ÖL", "äpfel übung öl"},
        {"ÉCOLE ÇA Ñ Å", "école ça ñ å"},
        {"ΣΊΣΥΦΟΣ ς", "σίσυφοσ σ"},           // final sigma folds like sigma
        {"Straße STRASSE", "straße strasse"}, // ß stays ß: only full folding makes it ss
        {"\u1E9E", "ß"},                      // capital sharp s
        {"ŁÓDŹ ĐAK ØRE", "łódź đak øre"},
        {"İ", "İ"},                   // dotted capital I has only a Turkic or full folding
        {"\U00010400", "\U00010428"}, // four bytes: Deseret
        {"a\xE4"
         "B\xC3",
         "a\xE4"
         "b\xC3"}, // bytes that are not UTF-8 stay
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::foldCase(c.text), c.folded);
    }
}

TEST(CaseFolding, TableIsSortedAndChangesEveryCharacterItHolds)
{
    const auto table = text::caseFoldTable();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_NE(table[i].from, table[i].to);
        if (i > 0) {
            EXPECT_LT(table[i - 1].from, table[i].from);
        }
    }
}

} // namespace
