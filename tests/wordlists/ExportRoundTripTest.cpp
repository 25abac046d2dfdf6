#include "CorePrint.h"
#include "ExportFile.h"
#include "ExportTestSupport.h"
#include "WordListFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wordlists::ExportFormat;

struct RoundTrip
{
    const char *dictionary; // a path below the fixtures
    ExportFormat format;
};

std::string nameOf(const RoundTrip &r)
{
    std::string name = std::filesystem::path(r.dictionary).stem().string();
    for (char &c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const char *formats[] = {"Csv", "Kvtml", "Anki"};
    return name + "_" + formats[static_cast<int>(r.format)];
}

void PrintTo(const RoundTrip &r, std::ostream *out)
{
    *out << nameOf(r);
}

// What the dictionary holds once a format without pictures has carried it:
// no picture, and so no description of one blank, which a dictionary file
// holds only to keep an empty description before a picture.
std::vector<wortrec> withoutPictures(std::vector<wortrec> entries)
{
    for (wortrec &w : entries) {
        w.pic.clear();
        if (w.inf == " ")
            w.inf.clear();
    }
    return entries;
}

// Every fixture dictionary, exported in each format and imported again as a
// new dictionary, reads back with the same labels and the same entries,
// field for field as stored; KVTML and Anki's text carry no pictures.
class ExportRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(ExportRoundTrip, ImportGivesTheSameLabelsAndEntries)
{
    const RoundTrip &r = GetParam();
    const wordlists::ExportedList exported = storedList(MERKULON_FIXTURES "/" + std::string(r.dictionary));
    ASSERT_FALSE(exported.entries.empty());

    wordlists::ReadOutcome imported = wordlists::readWordList(wordlists::exportBytes(exported, r.format));
    ASSERT_EQ(imported.failure, "");
    EXPECT_FALSE(imported.list.uncertainFirstRow);
    EXPECT_EQ(imported.list.withoutFirstTerm + imported.list.withoutSecondTerm, 0u);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("neu.dic")).toStdString();
    ASSERT_EQ(dic::writeNewDictionary(wordlists::dictionaryOf(std::move(imported.list)), path), std::nullopt);
    const wordlists::ExportedList readBack = storedList(path);

    EXPECT_EQ(readBack.label1, exported.label1);
    EXPECT_EQ(readBack.label2, exported.label2);
    const std::vector<wortrec> entries(exported.entries.begin(), exported.entries.end());
    EXPECT_EQ(std::vector<wortrec>(readBack.entries.begin(), readBack.entries.end()),
              r.format == ExportFormat::Csv ? entries : withoutPictures(entries));
}

std::vector<RoundTrip> allRoundTrips()
{
    const char *dictionaries[] = {
        "dic/beispiel.dic",         "dic/umlaute-1252.dic",      "dic/umlaute-utf8.dic",
        "export/zeichen-1252.dic",  "export/schriften-utf8.dic", "export/klammern-1252.dic",
        "export/sprachen-1252.dic",
    };
    std::vector<RoundTrip> trips;
    for (const char *dictionary : dictionaries) {
        for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Kvtml, ExportFormat::Anki})
            trips.push_back({dictionary, format});
    }
    return trips;
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, ExportRoundTrip, ::testing::ValuesIn(allRoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip> &info) { return nameOf(info.param); });

} // namespace
