#include "KvtmlList.h"

#include "CorePrint.h"
#include "ImportWarnings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string kvtml(const std::string &identifiers, const std::string &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>" +
           identifiers + "</identifiers>\n<entries>" + entries + "</entries>\n</kvtml>\n";
}

std::string identifier(int id, const std::string &inside)
{
    return "<identifier id=\"" + std::to_string(id) + "\">" + inside + "</identifier>";
}

const std::string kHaus = "<entry id=\"0\"><translation id=\"0\"><text>Haus</text></translation>"
                          "<translation id=\"1\"><text>house</text></translation></entry>";

TEST(ReadKvtmlList, LabelsAreTheIdentifiersNamesOrLocales)
{
    struct Case
    {
        const char *name;
        std::string identifiers;
        std::string label1;
        std::string label2;
    };
    const Case cases[] = {
        {"names before locales",
         identifier(0, "<name>Deutsch</name><locale>de</locale>") +
             identifier(1, "<locale>en</locale><name>Englisch</name>"),
         "[Deutsch]", "[Englisch]"},
        {"locales where no name is given",
         identifier(0, "<name> </name><locale>de</locale>") + identifier(1, "<locale>fr</locale>"), "[de]",
         "[fr]"},
        {"neither", identifier(0, "") + identifier(1, "<name/>"), "[Sprache1]", "[Sprache2]"},
        {"no identifiers", "", "[Sprache1]", "[Sprache2]"},
        {"only 0 and 1 count", identifier(2, "<name>Latein</name>") + identifier(1, "<name>Englisch</name>"),
         "[Sprache1]", "[Englisch]"},
        {"made one line", identifier(0, "<name>\n  Deutsch\n  (Schweiz)\n</name>"), "[Deutsch   (Schweiz)]",
         "[Sprache2]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const wordlists::ReadOutcome outcome = wordlists::readKvtmlList(kvtml(c.identifiers, kHaus));
        EXPECT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.list.label1, c.label1);
        EXPECT_EQ(outcome.list.label2, c.label2);
    }
}

TEST(ReadKvtmlList, EntriesAreTranslationsZeroAndOneWithTheComment)
{
    const std::string entries =
        // The comment of translation 0; other parts of a translation and of an
        // entry are passed over.
        "<entry id=\"0\"><translation id=\"1\"><text>house</text><comment>nein</comment></translation>"
        "<translation id=\"0\"><text> Haus </text><comment>das Haus,\n die Häuser</comment>"
        "<image>haus.png</image><pronunciation>haʊ̯s</pronunciation></translation>"
        "<translation id=\"2\"><text>maison</text></translation><lesson>1</lesson></entry>"
        // The entry's own comment where translation 0 has none.
        "<entry id=\"1\"><comment>Pflanze</comment><translation id=\"0\"><text>Baum</text></translation>"
        "<translation id=\"1\"><text>tree</text></translation></entry>"
        // Entities, character references and CDATA are text.
        "<entry id=\"2\"><translation id=\"0\"><text>Tom &amp; Jerry &#x263A;</text></translation>"
        "<translation id=\"1\"><text><![CDATA[<b>]]></text></translation></entry>"
        "<entry id=\"3\"><translation id=\"0\"><text>nur deutsch</text></translation></entry>"
        "<entry id=\"4\"><translation id=\"1\"><text>english only</text></translation></entry>"
        "<entry id=\"5\"><translation id=\"0\"><text/></translation></entry>";
    // Entries that a lesson names are not entries again.
    const std::string lessons = "<lessons><container><name>L1</name><entry id=\"0\"/><entry id=\"1\"/>"
                                "</container></lessons>";
    std::string document = kvtml("", entries);
    document.insert(document.find("</kvtml>"), lessons);

    const wordlists::ReadOutcome outcome = wordlists::readKvtmlList(document);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(std::vector<wortrec>(outcome.list.entries.begin(), outcome.list.entries.end()),
              (std::vector<wortrec>{{"Haus", "house", "das Haus,  die Häuser", ""},
                                    {"Baum", "tree", "Pflanze", ""},
                                    {"Tom & Jerry ☺", "<b>", "", ""}}));
    EXPECT_EQ(outcome.list.withoutFirstTerm, 1u);
    EXPECT_EQ(outcome.list.withoutSecondTerm, 1u);
}

// KWordQuiz marks a blank in a term with square brackets; the text inside is
// the answer, so only the brackets go, in both terms and nowhere else.
TEST(ReadKvtmlList, BlanksOfTermsLoseTheirBrackets)
{
    struct Case
    {
        const char *name;
        std::string term, kept;
    };
    const Case cases[] = {
        {"OneBlank", "der Rechtsanwalt liest [die Zeitung]", "der Rechtsanwalt liest die Zeitung"},
        {"TwoBlanks", "[Der] Hund [bellt].", "Der Hund bellt."},
        {"EmptyBlank", "ein [] Loch", "ein  Loch"},
        {"OpeningAlone", "a [b", "a [b"},
        {"ClosingAlone", "a] b", "a] b"},
        {"ClosingBeforeOpening", "a] [b", "a] [b"},
        {"OpeningWithoutPartnerBeforeAPair", "a [b [c] d", "a [b c d"},
        {"Nested", "[[x]]", "x"},
        {"Umlauts", "[Äpfel] und [Öl]", "Äpfel und Öl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry =
            "<entry id=\"0\"><translation id=\"0\"><text>" + c.term +
            "</text><comment>[Lücke]</comment></translation><translation id=\"1\"><text>" + c.term +
            "</text></translation></entry>";
        const wordlists::ReadOutcome outcome = wordlists::readKvtmlList(kvtml("", entry));
        ASSERT_EQ(outcome.list.entries.size(), 1u);
        EXPECT_EQ(outcome.list.entries[0], (wortrec{c.kept, c.kept, "[Lücke]", ""}));
    }
}

TEST(ReadKvtmlList, StopsAtTheFirstErrorWithItsLine)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::string failure;
    };
    std::string deep = "<kvtml version=\"2.0\">";
    for (int i = 0; i < 40; ++i)
        deep += "\n<a>";
    const Case cases[] = {
        {"mismatched tag", kvtml("", kHaus + "\n<entry>\n</entries>"),
         std::string(wordlists::kXmlError) + "6!"},
        {"cut short", kvtml("", kHaus).substr(0, 80), std::string(wordlists::kXmlError) + "3!"},
        {"undefined entity", "<kvtml version=\"2.0\">\n\n<entries>&nbsp;</entries></kvtml>",
         std::string(wordlists::kXmlError) + "3!"},
        {"nested deeper than KVTML goes", deep, std::string(wordlists::kTooDeep) + "33!"},
        {"another root", "<?xml version=\"1.0\"?><vocabulary/>", std::string(wordlists::kUnknownFormat)},
        {"KVTML 1", "<kvtml><e><o>Haus</o><t>house</t></e></kvtml>", std::string(wordlists::kOldKvtml)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordlists::readKvtmlList(c.text).failure, c.failure);
    }
}

// A document larger than the pieces the XML reader is given reads as one:
// characters across the end of a piece stay whole, lines count on.
TEST(ReadKvtmlList, ALargeDocumentReadsAsOne)
{
    std::string long1;
    for (int i = 0; i < 200'000; ++i)
        long1 += "ä";
    std::string entries = "<entry><translation id=\"0\"><text>xy" + long1 +
                          "</text></translation><translation id=\"1\"><text>y</text></translation></entry>\n";
    for (int i = 0; i < 30'000; ++i)
        entries += kHaus + "\n";
    const wordlists::ReadOutcome outcome = wordlists::readKvtmlList(kvtml("", entries));
    EXPECT_EQ(outcome.failure, "");
    ASSERT_EQ(outcome.list.entries.size(), 30'001u);
    EXPECT_EQ(outcome.list.entries.front().s1, "xy" + long1);
    EXPECT_EQ(outcome.list.entries.back(), (wortrec{"Haus", "house", "", ""}));

    // 4 lines before the entries, their 30,001 lines, then the error.
    EXPECT_EQ(wordlists::readKvtmlList(kvtml("", entries + "</entry>")).failure,
              std::string(wordlists::kXmlError) + "30005!");
}

TEST(LooksLikeXml, KnowsADocumentByItsBeginning)
{
    EXPECT_TRUE(wordlists::looksLikeXml("\n  <?xml version=\"1.0\"?><kvtml/>"));
    EXPECT_TRUE(wordlists::looksLikeXml("<!DOCTYPE kvtml><kvtml/>"));
    EXPECT_TRUE(wordlists::looksLikeXml("<kvtml version=\"2.0\"/>"));
    EXPECT_FALSE(wordlists::looksLikeXml("<b>Haus</b>;house"));
    EXPECT_FALSE(wordlists::looksLikeXml("Haus;<?xml"));
}

} // namespace
