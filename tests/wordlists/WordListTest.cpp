#include "WordList.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

namespace {

TEST(WordList, SummaryNamesEachKindOfSkippedRowWithItsCount)
{
    struct Case
    {
        std::size_t entries;
        std::size_t withoutFirst;
        std::size_t withoutSecond;
        const char *summary;
    };
    const Case cases[] = {
        {0, 0, 0, "0 Einträge importiert."},
        {1, 0, 0, "1 Einträge importiert."},
        {12, 1, 0, "12 Einträge importiert.\n\r1 Zeile ohne ersten Begriff übersprungen"},
        {2, 0, 3, "2 Einträge importiert.\n\r3 Zeilen ohne zweiten Begriff übersprungen"},
        {5, 2, 1,
         "5 Einträge importiert.\n\r2 Zeilen ohne ersten Begriff übersprungen\n\r1 Zeile ohne zweiten "
         "Begriff "
         "übersprungen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summary);
        wordlists::WordList list;
        list.entries.resize(c.entries);
        list.withoutFirstTerm = c.withoutFirst;
        list.withoutSecondTerm = c.withoutSecond;
        EXPECT_EQ(wordlists::summary(list), c.summary);
    }
}

TEST(WordList, TheUncertainFirstRowBecomesLabelsOrTheFirstEntry)
{
    const auto listWithUncertainRow = [] {
        wordlists::WordList list;
        list.entries.push_back({"Haus", "house", "", ""});
        list.uncertainFirstRow = wortrec{"Wort", "[Übersetzung]", "Info", ""};
        return list;
    };
    wordlists::WordList labels = listWithUncertainRow();
    wordlists::takeFirstRow(labels, true);
    EXPECT_EQ(labels.label1, "[Wort]");
    EXPECT_EQ(labels.label2, "[Übersetzung]");
    EXPECT_EQ(labels.entries.size(), 1u);
    EXPECT_FALSE(labels.uncertainFirstRow);

    wordlists::WordList entry = listWithUncertainRow();
    wordlists::takeFirstRow(entry, false);
    EXPECT_EQ(entry.label1, "");
    ASSERT_EQ(entry.entries.size(), 2u);
    EXPECT_EQ(entry.entries.front(), (wortrec{"Wort", "[Übersetzung]", "Info", ""}));
    EXPECT_FALSE(entry.uncertainFirstRow);
}

TEST(WordList, TheDictionaryHasLanguagesWhereTheFileNamesNone)
{
    wordlists::WordList list;
    list.label2 = "[Englisch]";
    list.entries.push_back({"Haus", "house", "", ""});
    const dic::Dictionary d = wordlists::dictionaryOf(std::move(list));
    EXPECT_EQ(d.sprachbez1, "[Sprache1]");
    EXPECT_EQ(d.sprachbez2, "[Englisch]");
    EXPECT_EQ(d.worte.size(), 1u);
    EXPECT_EQ(d.kodierung, dic::Encoding::Windows1252);
}

} // namespace
