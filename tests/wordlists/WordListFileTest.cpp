#include "WordListFile.h"

#include "CorePrint.h"
#include "DictionaryFile.h"
#include "ImportWarnings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const std::string kFixtures = MERKULON_FIXTURES "/import/";

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture
{
    const char *file;
    const char *summary;
};

// Each format as its program writes it, imported and written as a new
// dictionary: the file must be exactly the committed .dic of the same name.
class ImportedFixture : public ::testing::TestWithParam<Fixture>
{
};

TEST_P(ImportedFixture, WritesTheExpectedDictionaryByteForByte)
{
    const Fixture &f = GetParam();
    wordlists::ReadOutcome outcome = wordlists::readWordListFile(kFixtures + f.file);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_FALSE(outcome.list.uncertainFirstRow); // each names its languages, or has no row of labels
    EXPECT_EQ(wordlists::summary(outcome.list), f.summary);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string written = folder.path().toStdString() + "/neu.dic";
    EXPECT_EQ(dic::writeNewDictionary(wordlists::dictionaryOf(std::move(outcome.list)), written),
              std::nullopt);
    const std::string expected = std::filesystem::path(f.file).replace_extension(".dic").string();
    EXPECT_EQ(contentOf(written), contentOf(kFixtures + expected));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportedFixture,
    ::testing::Values(Fixture{"kwordquiz-two-entries.kvtml", "2 Einträge importiert."},
                      Fixture{"spreadsheet-1252-semicolon.csv",
                              "3 Einträge importiert.\n\r1 Zeile ohne ersten Begriff "
                              "übersprungen\n\r1 Zeile ohne zweiten Begriff übersprungen"},
                      Fixture{"spreadsheet-utf8-bom-comma.csv", "3 Einträge importiert."},
                      Fixture{"list-utf16le.tsv", "3 Einträge importiert."},
                      Fixture{"anki-notes-html.txt",
                              "3 Einträge importiert.\n\r1 Zeile ohne zweiten Begriff übersprungen"}),
    [](const ::testing::TestParamInfo<Fixture> &info) {
        std::string name = std::filesystem::path(info.param.file).stem().string();
        std::erase(name, '-');
        return name;
    });

// Bad input gives one German warning and no list.
TEST(ReadWordList, RefusesWhatIsNoWordList)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string failure;
    };
    const std::string unknown(wordlists::kUnknownFormat);
    const std::string noEntries(wordlists::kNoEntries);
    const Case cases[] = {
        {"empty file", "", noEntries},
        {"blanks only", " \r\n\t\r\n", noEntries},
        {"one column", "Haus\nBaum\nTür\n", unknown},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), unknown},
        {"UTF-16 without its mark", std::string("H\0a\0u\0s\0\t\0h\0o\0u\0s\0e\0", 20), unknown},
        {"other XML", "<?xml version=\"1.0\"?>\n<html><body/></html>", unknown},
        {"KVTML 1",
         "<?xml version=\"1.0\"?>\n<kvtml encoding=\"UTF-8\"><e><o>Haus</o><t>house</t></e></kvtml>",
         std::string(wordlists::kOldKvtml)},
        {"broken KVTML", "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n",
         std::string(wordlists::kXmlError) + "4!"},
        {"labels only", "Deutsch;Englisch\n", noEntries},
        {"no row with both terms", "[A];[B]\nHaus;\n;house\n", noEntries},
        {"KVTML without entries", "<kvtml version=\"2.0\"><entries/></kvtml>", noEntries},
        {"Anki header only", "#separator:tab\n#html:false\n", noEntries},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const wordlists::ReadOutcome outcome = wordlists::readWordList(c.bytes);
        EXPECT_EQ(outcome.failure, c.failure);
    }
}

// Only KVTML marks blanks with square brackets: in the other formats they
// are the terms' own.
TEST(ReadWordList, OnlyKvtmlTermsLoseTheirBrackets)
{
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"CSV", "[Deutsch];[Englisch]\nliest [die Zeitung];reads [the paper]\n"},
        {"Anki", "#separator:tab\n#html:false\nliest [die Zeitung]\treads [the paper]\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const wordlists::ReadOutcome outcome = wordlists::readWordList(c.bytes);
        EXPECT_EQ(outcome.failure, "");
        ASSERT_EQ(outcome.list.entries.size(), 1u);
        EXPECT_EQ(outcome.list.entries[0].s1, "liest [die Zeitung]");
        EXPECT_EQ(outcome.list.entries[0].s2, "reads [the paper]");
    }
    const wordlists::ReadOutcome kvtml = wordlists::readWordList(
        "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><entries><entry id=\"0\">"
        "<translation id=\"0\"><text>liest [die Zeitung]</text></translation>"
        "<translation id=\"1\"><text>reads [the paper]</text></translation></entry></entries></kvtml>");
    ASSERT_EQ(kvtml.list.entries.size(), 1u);
    EXPECT_EQ(kvtml.list.entries[0], (wortrec{"liest die Zeitung", "reads the paper", "", ""}));
}

// A first row that may be an entry keeps the list from being empty.
TEST(ReadWordList, AnUncertainFirstRowIsAPossibleEntry)
{
    const wordlists::ReadOutcome outcome = wordlists::readWordList("Haus;house\n");
    EXPECT_EQ(outcome.failure, "");
    ASSERT_TRUE(outcome.list.uncertainFirstRow);
    EXPECT_EQ(*outcome.list.uncertainFirstRow, (wortrec{"Haus", "house", "", ""}));
}

TEST(ReadWordListFile, FilesThatCannotBeReadAreNamedByTheirFailure)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString() + "/";
    std::filesystem::create_directory(base + "ordner.csv");
    // Sparse: it takes no room on the disk.
    std::ofstream(base + "riesig.csv").close();
    std::filesystem::resize_file(base + "riesig.csv", wordlists::kLargestFile + 1);
    std::ofstream(base + "gerade-noch.csv") << "Haus;house\n";

    struct Case
    {
        std::string name;
        std::string failure;
    };
    const Case cases[] = {
        {"fehlt.csv", std::string(wordlists::kReadFailed) + "Datei nicht gefunden"},
        {"ordner.csv", std::string(wordlists::kReadFailed) + "Dateizugriff verweigert"},
        {"riesig.csv", std::string(wordlists::kTooLarge)},
        {"gerade-noch.csv", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordlists::readWordListFile(base + c.name).failure, c.failure);
    }
}

// Work stays in proportion to the file and memory to what is kept: a file of
// nothing but separators holds no table, rows without a second term are only
// counted, and nesting ends where KVTML's does.
TEST(ReadWordList, EndlessSeparatorsAndNestingEndInAWarning)
{
    const std::string oneLine(4'000'000, ';');
    EXPECT_EQ(wordlists::readWordList(oneLine).failure, wordlists::kUnknownFormat);
    std::string lines;
    for (int i = 0; i < 1'000'000; ++i)
        lines += ";\n";
    EXPECT_EQ(wordlists::readWordList(lines).failure, wordlists::kUnknownFormat);

    std::string rows;
    for (int i = 0; i < 200'000; ++i)
        rows += "a;\n";
    rows += "Haus;house\n";
    const wordlists::ReadOutcome outcome = wordlists::readWordList(rows);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.list.withoutSecondTerm, 199'999u); // the first row is the labels
    EXPECT_EQ(outcome.list.entries.size(), 1u);

    std::string nested = "<kvtml version=\"2.0\">\n";
    for (int i = 0; i < 100'000; ++i)
        nested += "<a>\n";
    EXPECT_EQ(wordlists::readWordList(nested).failure, std::string(wordlists::kTooDeep) + "33!");
}

} // namespace
