/*
 * Checks the reading of separated tables in three layers. A separator is first detected from the
 * text, then TableRecords splits the text into rows of four cells, and finally readCsvList turns
 * rows into labels, entries and counts of rows that lack a term. Each layer has its own tests, so
 * a failure in the detection or splitting shows apart from the rules for labels and terms.
 */
#include "CsvList.h"

#include "CorePrint.h"
#include "TableRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What counts is that a separator splits the records into equally many fields, not how often it
// occurs. In the semicolon table with commas in its text, ';' gives 3 and 3 fields, ',' gives 2
// and 3, so ';' wins. "Preis;1,5" and "Kosten;2,5" split into two fields with either one, and
// there ';' goes before ','.
TEST(DetectSeparator, TakesTheOneThatSplitsTheFirstRecordsAlike)
{
    struct Case
    {
        const char *name;
        const char *text;
        // Holds nullopt where no separator splits the text, as with a single column or no text.
        std::optional<char> separator;
    };
    const Case cases[] = {
        {"tabs", "Haus\thouse\nBaum\ttree\n", '\t'},
        {"semicolons", "Haus;house\nBaum;tree\n", ';'},
        {"commas", "Haus,house\nBaum,tree\n", ','},
        {"commas inside the text of a semicolon table", "a;das Haus, die Häuser;x\nb;c;y, z, w\n", ';'},
        {"a tie goes to the one named first", "Preis;1,5\nKosten;2,5\n", ';'},
        {"separators inside quotes do not count", "\"a;b\",c\n\"d;e\",f\n", ','},
        {"a title above the table", "Vokabeln Lektion 3\n\nHaus;house\nBaum;tree\n", ';'},
        {"lines of blanks say nothing", "\t \n\t\nHaus,house\n", ','},
        {"one column", "Haus\nBaum\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordlists::detectSeparator(c.text), c.separator);
    }
}

// Quotes have a meaning just at the start of a field: there they shield separators and line
// breaks, and a doubled one stands for one quote. In 5" Diskette the quote comes later and stays
// text. CR LF ends one record, not two, so "c\r\nd" gives c and d without an empty row between
// them.
TEST(TableRecords, ReadsQuotedFieldsAsRfc4180WritesThem)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::vector<wordlists::Row> rows;
    };
    const Case cases[] = {
        {"doubled quotes", "\"das \"\"Haus\"\"\";x", {{"das \"Haus\"", "x", "", ""}}},
        {"separator and line breaks inside quotes",
         "\"a;b\";\"c\r\nd\";\"e\nf\"\ng",
         {{"a;b", "c\r\nd", "e\nf", ""}, {"g", "", "", ""}}},
        {"a quote inside an unquoted field is text", "5\" Diskette;x", {{"5\" Diskette", "x", "", ""}}},
        {"text after the closing quote", "\"ab\"cd;x", {{"abcd", "x", "", ""}}},
        {"an unclosed quote runs to the end", "a;\"b\nc;d\n", {{"a", "b\nc;d\n", "", ""}}},
        {"CR, LF and CR LF end records", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"a fifth column is passed over", "a;b;c;d;e;f", {{"a", "b", "c", "d"}}},
        {"empty fields", ";;;", {{"", "", "", ""}}},
        {"an empty line is a record", "a\n\nb", {{"a"}, {""}, {"b"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The braces give the separator and the columns to drop, here none.
        wordlists::TableRecords records(c.text, {';', {}});
        std::vector<wordlists::Row> rows;
        // One row is reused for all calls, so next() must also clear the cells a shorter record
        // does not fill. After the record with three fields, "g" has to come back with three empty
        // cells behind it.
        wordlists::Row row;
        while (records.next(row))
            rows.push_back(row);
        EXPECT_EQ(rows, c.rows);
    }
}

// Dropped columns count from 0 here, unlike in Anki's header lines. Without fields 0 and 2, g and
// t, the fields a to e remain; the first four fill the row and e is passed over. fieldCount()
// still gives 7, as it includes the dropped and the surplus fields.
TEST(TableRecords, DroppedColumnsMoveTheLaterOnesUp)
{
    wordlists::TableRecords records("g\ta\tt\tb\tc\td\te", {'\t', {0, 2}});
    wordlists::Row row;
    ASSERT_TRUE(records.next(row));
    EXPECT_EQ(row, (wordlists::Row{"a", "b", "c", "d"}));
    EXPECT_EQ(records.fieldCount(), 7u);
    EXPECT_FALSE(records.next(row));
}

// The defaults let a case name just its labels and entries when no row is skipped and the first
// row is not in doubt.
struct Expected
{
    std::string label1;
    std::string label2;
    std::vector<wortrec> entries;
    std::size_t withoutFirstTerm = 0;
    std::size_t withoutSecondTerm = 0;
    std::optional<wortrec> uncertainFirstRow = std::nullopt;
};

// Compares every part of the outcome with EXPECT, so one run shows all the differences of a case.
void expectList(const wordlists::ReadOutcome &outcome, const Expected &expected)
{
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.list.label1, expected.label1);
    EXPECT_EQ(outcome.list.label2, expected.label2);
    EXPECT_EQ(std::vector<wortrec>(outcome.list.entries.begin(), outcome.list.entries.end()),
              expected.entries);
    EXPECT_EQ(outcome.list.withoutFirstTerm, expected.withoutFirstTerm);
    EXPECT_EQ(outcome.list.withoutSecondTerm, expected.withoutSecondTerm);
    EXPECT_EQ(outcome.list.uncertainFirstRow, expected.uncertainFirstRow);
}

// The first row is the labels without a question when it says so: bracketed
// cells, languages' names or codes, or a row that lacks a term.
TEST(ReadCsvList, TheFirstRowIsTheLabelsWhereItShowsIt)
{
    struct Case
    {
        const char *name;
        const char *text;
        Expected expected;
    };
    const wortrec haus{"Haus", "house", "", ""};
    // Labels without brackets get them, and a missing one becomes [Sprache1] or [Sprache2]. A row
    // used as labels is not counted as lacking a term, so ";Englisch" leaves both counts at 0. A
    // row in doubt, such as "Deutsch;house" with just one language name, is kept out of the
    // entries and handed over in uncertainFirstRow.
    const Case cases[] = {
        {"bracketed, taken as they stand",
         "[Deutsch];[Englisch]\nHaus;house\n",
         {"[Deutsch]", "[Englisch]", {haus}}},
        {"German names",
         "Französisch\tItalienisch\nHaus\thouse\n",
         {"[Französisch]", "[Italienisch]", {haus}}},
        {"English names in any case", "german,ENGLISH\nHaus,house\n", {"[german]", "[ENGLISH]", {haus}}},
        {"ISO 639-1 codes", "de;en\nHaus;house\n", {"[de]", "[en]", {haus}}},
        {"brackets and a name", "[Wörter];English\nHaus;house\n", {"[Wörter]", "[English]", {haus}}},
        {"after blank lines", "\n;;\n  \n[A];[B]\nHaus;house\n", {"[A]", "[B]", {haus}}},
        {"a title row lacking the second term",
         "Vokabeln Lektion 3;;\nHaus;house\n",
         {"[Vokabeln Lektion 3]", "[Sprache2]", {haus}}},
        {"a row lacking the first term", ";Englisch\nHaus;house\n", {"[Sprache1]", "[Englisch]", {haus}}},
        {"anything else may be an entry",
         "Wort;Übersetzung\nHaus;house\n",
         {"", "", {haus}, 0, 0, wortrec{"Wort", "Übersetzung", "", ""}}},
        {"a language and a word",
         "Deutsch;house\nBaum;tree\n",
         {"", "", {{"Baum", "tree", "", ""}}, 0, 0, wortrec{"Deutsch", "house", "", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectList(wordlists::readCsvList(c.text), c.expected);
    }
}

// Each line break or tab inside a cell becomes one blank, without merging, and the ends are
// trimmed: a blank, CR, LF and a blank leave four blanks in "Haus    am See". The orphan row lacks
// its first term, Tür and Tor their second, hence 1 and 2. Rows with nothing but blanks are not
// counted, and the fifth column is ignored.
TEST(ReadCsvList, EveryTextIsOneLineAndRowsWithoutATermAreCounted)
{
    const char *text = "[A];[B];[C];[D]\n"
                       "\"  Haus \r\n am See \";\thouse ;\"die\tVilla\";  haus.jpg \n"
                       ";orphan;Beschreibung\n"
                       "Tür;  ;Holz\n"
                       "Tor;\n"
                       ";;;\n"
                       "\n"
                       " ; \t; ;\n"
                       "Baum;tree;;baum.bmp;fünfte Spalte\n";
    expectList(wordlists::readCsvList(text),
               {"[A]",
                "[B]",
                {{"Haus    am See", "house", "die Villa", "haus.jpg"}, {"Baum", "tree", "", "baum.bmp"}},
                1,
                2});
}

// With no separator to be found, the reader reports a failure instead of taking the lines as
// entries that all lack a second term.
TEST(ReadCsvList, ATableWithoutSeparatorIsRefused)
{
    EXPECT_EQ(
        wordlists::readCsvList("Haus\nBaum\n").failure,
        "Unbekanntes Format: weder KVTML noch eine Liste mit Tab, \";\" oder \",\" zwischen den Spalten!");
}

} // namespace
