#include "AnkiList.h"
#include "CorePrint.h"
#include "ExportFile.h"
#include "ExportTestSupport.h"
#include "WordList.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

using wordlists::ExportFormat;

// One dictionary of the characters every format has to take care of (";",
// quotes, "&", "<", "#" first, a description of one blank before a picture,
// Windows-1252's "€" and quotes), in each format exactly as committed.
TEST(ExportFormats, WriteTheFixturesByteForByte)
{
    const wordlists::ExportedList list = storedList(kExportFixtures + "zeichen-1252.dic");
    const std::pair<ExportFormat, const char *> cases[] = {
        {ExportFormat::Csv, "zeichen.csv"},
        {ExportFormat::Kvtml, "zeichen.kvtml"},
        {ExportFormat::Anki, "zeichen.txt"},
    };
    for (const auto &[format, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(wordlists::exportBytes(list, format), contentOf(kExportFixtures + expected));
    }
}

// A dictionary without entries gives the header alone.
TEST(ExportFormats, EmptyDictionary_GivesTheHeaderOnly)
{
    const wordlists::ExportedList list = storedList(kExportFixtures + "leer.dic");
    EXPECT_EQ(wordlists::exportBytes(list, ExportFormat::Csv),
              "\xEF\xBB\xBF[Deutsch];[Englisch];[Beschreibung];[Bild]\r\n");
    EXPECT_EQ(wordlists::exportBytes(list, ExportFormat::Anki),
              "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tBeschreibung\n");
    const std::string kvtml = wordlists::exportBytes(list, ExportFormat::Kvtml);
    EXPECT_NE(kvtml.find("<name>Englisch</name>"), std::string::npos);
    EXPECT_EQ(kvtml.find("<entry "), std::string::npos);
    EXPECT_EQ(wordlists::exportSummary(list.entries.size()), "0 Einträge exportiert.");
}

// The blank a dictionary file holds for an empty description before a
// picture, or any description of blanks only, goes out in every format as
// an empty description does; one with more than blanks goes out as it is.
TEST(ExportFormats, DescriptionOfBlanksOnly_GoesOutEmpty)
{
    const auto listWith = [](const char *blank, const char *blanks) {
        return wordlists::ExportedList{"Haus",
                                       "[Deutsch]",
                                       "[Englisch]",
                                       {{"das Haus", "the house", blank, "das Haus.png"},
                                        {"Baum", "tree", blanks, ""},
                                        {"Tür", "door", " alt ", ""}}};
    };
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Kvtml, ExportFormat::Anki}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string exported = wordlists::exportBytes(listWith(" ", "   "), format);
        EXPECT_EQ(exported, wordlists::exportBytes(listWith("", ""), format));
        EXPECT_NE(exported.find(" alt "), std::string::npos);
    }
}

// KVTML is well-formed XML whatever a field holds: characters that XML
// cannot carry at all become blanks, the others read back as they were.
TEST(ExportFormats, Kvtml_IsWellFormedWhateverTheFieldsHold)
{
    const wordlists::ExportedList list{
        "a<b&c",
        "[x\x01y]",
        "[]",
        {{"<&>\"'", "]]>", "bell\x07 form\x0C", "p.jpg"}, {"\xEF\xBF\xBE", "b", "", ""}}};
    const std::string text = wordlists::exportBytes(list, ExportFormat::Kvtml);
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1StringView("text") || xml.name() == QLatin1StringView("comment") ||
             xml.name() == QLatin1StringView("name")))
            texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("x y"), QStringLiteral("[]"), QStringLiteral("<&>\"'"),
                                  QStringLiteral("bell  form "), QStringLiteral("]]>"), QStringLiteral(" "),
                                  QStringLiteral("b"), QStringLiteral("a<b&c")}));
}

// The name another program's list gives a label is the one that reads back
// as the label.
TEST(CellOfLabel, DropsTheBracketsWhereTheyComeBack)
{
    const std::pair<const char *, const char *> cases[] = {
        {"[Deutsch]", "Deutsch"},
        {"[Deutsch (Schweiz)]", "Deutsch (Schweiz)"},
        {"[[Latein] Wörter]", "[Latein] Wörter"},
        {"[]", "[]"},                 // nothing inside would be no name
        {"[[Latein]]", "[[Latein]]"}, // a bracketed name is taken as it stands
        {"[ Latein ]", "[ Latein ]"}, // the import trims names
        {"", ""},
    };
    for (const auto &[label, cell] : cases) {
        EXPECT_EQ(wordlists::cellOfLabel(label), cell) << label;
        if (*label != '\0') {
            EXPECT_EQ(wordlists::labelOf(wordlists::cellOfLabel(label), "[x]"), label);
        }
    }
}

// "importieren" takes the labels of an Anki export from its "#columns:" line.
TEST(ReadAnkiList, ColumnsNameTheLabels)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *label1;
        const char *label2;
    };
    const Case cases[] = {
        {"names put into brackets",
         "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tBeschreibung\na\tb\n", "[Deutsch]",
         "[Englisch]"},
        {"bracketed names as they stand", "#separator:tab\n#columns:[]\t[[Latein]]\na\tb\n", "[]",
         "[[Latein]]"},
        {"quoted names, separated as the notes are",
         "#separator:semicolon\n#columns:\"a;b\";\"\"\"c\"\"\"\na;b\n", "[a;b]", "[\"c\"]"},
        {"dropped columns are no labels, named before or after",
         "#separator:tab\n#columns:id\tfr\tja\n#guid column:1\nX\ta\tb\n", "[fr]", "[ja]"},
        {"too few names", "#separator:tab\n#columns:Deutsch\na\tb\n", "[Deutsch]", ""},
        {"no columns named", "#separator:tab\na\tb\n", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const wordlists::ReadOutcome outcome = wordlists::readAnkiList(c.text);
        EXPECT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.list.label1, c.label1);
        EXPECT_EQ(outcome.list.label2, c.label2);
        ASSERT_EQ(outcome.list.entries.size(), 1u);
        EXPECT_EQ(outcome.list.entries[0], (wortrec{"a", "b", "", ""}));
    }
}

} // namespace
