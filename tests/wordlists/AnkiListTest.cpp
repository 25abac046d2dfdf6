/*
 * Checks how an Anki text export is recognised and how its rows become entries. The header lines
 * at the top of the text settle the separator, whether fields hold HTML, and which columns to
 * drop; the rows below them are then read with those settings. The table of cases feeds short
 * exports to the reader and compares the resulting entries through one shared helper, while the
 * last test looks at the whole outcome, including the counts of skipped rows.
 */
#include "AnkiList.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the entries into a plain vector so that they compare with the expected ones. The check in
// here is an EXPECT because gtest's ASSERT macros need a function returning void; a failed read is
// therefore reported and the entries are still compared.
std::vector<wortrec> entriesOf(const wordlists::ReadOutcome &outcome)
{
    EXPECT_EQ(outcome.failure, "");
    return {outcome.list.entries.begin(), outcome.list.entries.end()};
}

// A leading # is not enough: "#1;Haus;house" is an ordinary row. Nor does a header line count once
// a row stands above it.
TEST(IsAnkiExport, KnowsTheExportByItsFirstHeaderLine)
{
    EXPECT_TRUE(wordlists::isAnkiExport("#separator:tab\n#html:true\nHaus\thouse\n"));
    EXPECT_TRUE(wordlists::isAnkiExport("#html:false\nHaus\thouse\n"));
    EXPECT_FALSE(wordlists::isAnkiExport("#1;Haus;house\n"));
    EXPECT_FALSE(wordlists::isAnkiExport("Haus\thouse\n#separator:tab\n"));
}

TEST(ReadAnkiList, TheHeaderNamesSeparatorHtmlAndColumnsToDrop)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::vector<wortrec> entries;
    };
    // Header columns count from 1, and dropping them closes the gaps. In the case with note id,
    // note type and deck, columns 1, 2, 3 and 6 of six go, so fields 4 and 5, Haus and house,
    // become the two terms.
    const Case cases[] = {
        {"separator by name",
         "#separator:Semicolon\n#html:false\nHaus;house;Gebäude\n",
         {{"Haus", "house", "Gebäude", ""}}},
        {"separator as the character", "#separator:|\nHaus|house\n", {{"Haus", "house", "", ""}}},
        {"separator found where the header names none",
         "#html:false\nHaus,house\nBaum,tree\n",
         {{"Haus", "house", "", ""}, {"Baum", "tree", "", ""}}},
        {"without html, tags are text",
         "#separator:tab\n#html:false\n<b>Haus</b>\ta &amp; b\n",
         {{"<b>Haus</b>", "a &amp; b", "", ""}}},
        {"with html, the text shown",
         "#separator:tab\n#html:true\n<b>Haus</b><br/>am See\t&lt;small&gt;&nbsp;house<BR>\n",
         {{"Haus am See", "<small> house", "", ""}}},
        {"the tags column is not a description",
         "#separator:tab\n#tags column:3\nHaus\thouse\twohnen\n",
         {{"Haus", "house", "", ""}}},
        {"note id, note type and deck columns are dropped",
         "#separator:tab\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
         "kX7]q\tBasic\tEnglisch\tHaus\thouse\twohnen\n",
         {{"Haus", "house", "", ""}}},
        {"a column named again is named anew",
         "#separator:tab\n#tags column:1\n#tags column:3\nHaus\thouse\tx\n",
         {{"Haus", "house", "", ""}}},
        {"other header lines are passed over",
         "#separator:tab\n#columns:Front\tBack\n#deck:Englisch\n#notetype:Basic\n#comment\nHaus\thouse\n",
         {{"Haus", "house", "", ""}}},
        {"a quoted field as in CSV",
         "#separator:tab\n#html:true\n\"Haus\nam See\"\t\"say \"\"hi\"\"\"\n",
         {{"Haus am See", "say \"hi\"", "", ""}}},
        {"a # line after the header is a note",
         "#separator:tab\nHaus\thouse\n#1\tone\n",
         {{"Haus", "house", "", ""}, {"#1", "one", "", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entriesOf(wordlists::readAnkiList(c.text)), c.entries);
    }
}

// A term is judged after its HTML is turned into text: "&nbsp;" leaves no first term and "<br>" no
// second, so each count is 1. The row holding just a tab lacks both and enters neither count.
// Deutsch and Englisch stay an entry here, although readCsvList takes a row of two language names
// as labels.
TEST(ReadAnkiList, NotesWithoutATermAreCountedAndNoRowIsTheLabels)
{
    const wordlists::ReadOutcome outcome = wordlists::readAnkiList(
        "#separator:tab\n#html:true\nDeutsch\tEnglisch\n&nbsp;\thouse\nHaus\t<br>\n\t\n");
    EXPECT_EQ(entriesOf(outcome), (std::vector<wortrec>{{"Deutsch", "Englisch", "", ""}}));
    EXPECT_EQ(outcome.list.label1, "");
    EXPECT_FALSE(outcome.list.uncertainFirstRow);
    EXPECT_EQ(outcome.list.withoutFirstTerm, 1u);
    EXPECT_EQ(outcome.list.withoutSecondTerm, 1u);
}

} // namespace
