#include "DictionaryFile.h"
#include "Failure.h"
#include "LoadedBefore.h"
#include "TempFolder.h"
#include "Windows1252.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = MERKULON_FIXTURES "/dic/";

std::string readFailed(const char *description)
{
    return std::string(dic::kReadFailed) + description;
}

TEST(Zeileteilen, SplitsAtRunsOfTabsIntoFourFields)
{
    struct Case
    {
        const char *line;
        dic::Felder fields;
    };
    const std::vector<Case> cases = {
        {"", {"", "", "", ""}},
        {"Haus", {"Haus", "", "", ""}},
        {"hallo\t\thello\t\tBegrüßung", {"hallo", "hello", "Begrüßung", ""}},
        {"a\tb\tc\td", {"a", "b", "c", "d"}},
        {"a\tb\tc\td\tfünfte\tsechste", {"a", "b", "c", "d"}},
        {"\t\ta\t\t\t\tb\t", {"a", "b", "", ""}},
        {"a \t b \t c", {"a ", " b ", " c", ""}},
        {"\t", {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(dic::zeileteilen(c.line), c.fields);
    }
}

TEST(DicReader, HeaderNeedsThreeBracketedFieldsExactly)
{
    struct Case
    {
        std::string header;
        const char *label1 = nullptr; // nullptr: rejected
        const char *label2 = nullptr;
    };
    const std::vector<Case> cases = {
        {"[A]\t[B]\t[C]", "[A]", "[B]"},
        {"[A]\t[B]\t[C]\tirgendwas", "[A]", "[B]"}, // the picture column's title is not examined
        {"[]\t[]\t[]", "[]", "[]"},
        {"   [A]\t\t[B x]\t[C]  ", "[A]", "[B x]"}, // line trimmed, tab runs are one separator
        {"[A]\t[B]"},                               // third field empty
        {"[A] \t[B]\t[C]"},                         // fields are not trimmed
        {"[\t[B]\t[C]"},                            // a lone "[" does not end with "]"
        {"A]\t[B]\t[C]"},
        {"[A]\t[B\t[C]"},
        {"\xEF\xBB\xBF[A]\t[B]\t[C]"}, // UTF-8 byte-order mark
    };
    TempFolder tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        tmp.write("k.dic", c.header + "\r\n\r\nHaus\thouse\r\n");
        dic::Dictionary d = previouslyLoaded();
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "k.dic");
        if (c.label1 != nullptr) {
            EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
            EXPECT_TRUE(outcome.messages.empty());
            EXPECT_EQ(d.sprachbez1, c.label1);
            EXPECT_EQ(d.sprachbez2, c.label2);
            EXPECT_EQ(d.worte, (Wortliste{{"Haus", "house", "", ""}}));
        } else {
            EXPECT_EQ(outcome.result, dic::LoadResult::HeaderRejected);
            EXPECT_EQ(outcome.messages,
                      (Messages{{MessageKind::Warning, std::string(dic::kHeaderRejected)}}));
            EXPECT_EQ(d.sprachbez1, "[vorher1]");
            EXPECT_EQ(d.sprachbez2, "[vorher2]");
            EXPECT_TRUE(d.worte.empty());
        }
    }
}

// A large file is read in pieces: lines and characters of either encoding
// that cross the end of a piece are read whole (the parser's tests cut them
// at every place), lines have no length limit, and a Ctrl-Z far into the
// file ends it.
TEST(DicReader, LargeFile_LinesAndCharactersAcrossPieces)
{
    std::string umlauts;
    for (int i = 0; i < 150'000; ++i)
        umlauts += "äöü€";
    const std::string longField(3'000'000, 'y');
    for (const dic::Encoding encoding : {dic::Encoding::Windows1252, dic::Encoding::Utf8}) {
        SCOPED_TRACE(encoding == dic::Encoding::Utf8 ? "UTF-8" : "Windows-1252");
        const std::string inFile = encoding == dic::Encoding::Utf8 ? umlauts : *inWindows1252(umlauts);
        TempFolder tmp;
        tmp.write("lang.dic", "[A]\t[B]\t[C]\r\n" + inFile + "\tz\r\n" + longField +
                                  "\tlang\r\nende\tEnde\r\n\x1A" + longField + "\tnicht\r\n");
        dic::Dictionary d;
        EXPECT_EQ(dic::dicladen(d, tmp.folder(), "lang.dic").messages, Messages{});
        ASSERT_EQ(d.worte.size(), 3u);
        EXPECT_EQ(d.worte[0], wortrec(umlauts, "z"));
        EXPECT_EQ(d.worte[1], wortrec(longField, "lang"));
        EXPECT_EQ(d.worte[2], wortrec("ende", "Ende"));
        EXPECT_EQ(d.kodierung, encoding);
    }
}

TEST(DicReader, HelpTextExample)
{
    dic::Dictionary d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, "beispiel.dic");
    EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(d.sprachbez1, "[Deutsch]");
    EXPECT_EQ(d.sprachbez2, "[Englisch]");
    EXPECT_EQ(d.worte, (Wortliste{{"hallo", "hello", "Begrüßung", ""},
                                  {"aufwiedersehen", "bye", "Verabschiedung", ""},
                                  {"Haus", "house", "Gebäude", ""}}));
}

TEST(DicReader, Windows1252AndUtf8FilesReadAlike)
{
    const Wortliste expected = {{"Ärger", "anger", "Übel für Öl", "ärger.jpg"},
                                {"Straße", "street", "€ 5 – „Preis“", ""}};
    for (const auto &[name, encoding] : {std::pair{"umlaute-1252.dic", dic::Encoding::Windows1252},
                                         std::pair{"umlaute-utf8.dic", dic::Encoding::Utf8}}) {
        SCOPED_TRACE(name);
        dic::Dictionary d;
        EXPECT_EQ(dic::dicladen(d, kFixtures, name).result, dic::LoadResult::Loaded);
        EXPECT_EQ(d.sprachbez2, "[Wörter]");
        EXPECT_EQ(d.worte, expected);
        EXPECT_EQ(d.kodierung, encoding);
    }
}

TEST(DicReader, LfOnlyAndCrOnlyFilesReadAsTheirLines)
{
    for (const char *name : {"lf-only.dic", "cr-only.dic"}) {
        SCOPED_TRACE(name);
        dic::Dictionary d;
        EXPECT_EQ(dic::dicladen(d, kFixtures, name).result, dic::LoadResult::Loaded);
        EXPECT_EQ(d.sprachbez1, "[Deutsch]");
        EXPECT_EQ(d.worte, (Wortliste{{"Haus", "house", "", ""}, {"Baum", "tree", "", ""}}));
    }
}

TEST(DicReader, ByteOrderMarkRejectsHeaderAndKeepsLabels)
{
    dic::Dictionary d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, "bom.dic");
    EXPECT_EQ(outcome.result, dic::LoadResult::HeaderRejected);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kHeaderRejected)}}));
    EXPECT_EQ(d.sprachbez1, "[vorher1]");
    EXPECT_TRUE(d.worte.empty());
}

TEST(DicReader, BlankChoiceChangesNothing)
{
    dic::Dictionary d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, " \t");
    EXPECT_EQ(outcome.result, dic::LoadResult::NoChoice);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(d.worte.size(), 1u);
}

TEST(DicReader, FailuresWarnAndStillCountAsLoaded)
{
    TempFolder tmp;
    std::filesystem::create_directory(tmp.path("ordner.dic"));
    ASSERT_EQ(::mkfifo(tmp.path("rohr.dic").c_str(), 0600), 0);
    struct Case
    {
        const char *name;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"verschwunden.dic", readFailed("Datei nicht gefunden")},
        {"ordner.dic", readFailed("Dateizugriff verweigert")},
        {"rohr.dic", readFailed("Dateizugriff verweigert")}, // no writer to wait for
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dic::Dictionary d = previouslyLoaded();
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), c.name);
        EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
        EXPECT_TRUE(outcome.readFailed);
        EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, c.warning}}));
        EXPECT_TRUE(d.worte.empty());
        EXPECT_EQ(d.sprachbez1, "[vorher1]");
    }
}

TEST(DicReader, TemplateLoadsWithEmptyLabelsAndNoEntries)
{
    TempFolder tmp;
    EXPECT_EQ(dic::createFromTemplate(tmp.path("neu.dic")), std::nullopt);
    EXPECT_EQ(tmp.read("neu.dic"), "[]\t[]\t[Beschreibung]\t[Bild]\t\r\n\r\n");
    dic::Dictionary d = previouslyLoaded();
    EXPECT_EQ(dic::dicladen(d, tmp.folder(), "neu.dic").result, dic::LoadResult::Loaded);
    EXPECT_EQ(d.sprachbez1, "[]");
    EXPECT_EQ(d.sprachbez2, "[]");
    EXPECT_TRUE(d.worte.empty());

    EXPECT_EQ(dic::createFromTemplate(tmp.path("fehlt/neu.dic")), "Datei nicht gefunden");
}

// "neu anl." makes its file as "importieren" does: never in place of a file
// that stands there, whatever happened since the name was checked. A folder
// of that name is named as what is in the way.
TEST(DicReader, TemplateNeverReplacesWhatStandsThere)
{
    TempFolder tmp;
    tmp.write("da.dic", "[A]\t[B]\t[C]\r\nHaus\thouse\r\n");
    fs::create_directory(tmp.path("ordner.dic"));
    EXPECT_EQ(dic::createFromTemplate(tmp.path("da.dic")), os::describeErrno(EEXIST));
    EXPECT_EQ(tmp.read("da.dic"), "[A]\t[B]\t[C]\r\nHaus\thouse\r\n");
    EXPECT_EQ(dic::createFromTemplate(tmp.path("ordner.dic")), os::describeErrno(EISDIR));
    EXPECT_TRUE(fs::is_directory(tmp.path("ordner.dic")));
    EXPECT_EQ(dic::writeNewDictionary(dic::emptyDictionary(), tmp.path("leer.dic")), std::nullopt);
    EXPECT_EQ(tmp.read("leer.dic"), dic::kTemplate);
}

} // namespace
