/*
 * Checks writing an export to disk and the test that keeps it away from the dictionary's own
 * files. Each test builds its files in a temporary folder that is removed at its end. Writing
 * gives back nothing on success and a message on failure, and the tests also look at the folder
 * afterwards, so stray or damaged files show up as well.
 */
#include "ExportFile.h"
#include "ExportTestSupport.h"
#include "Failure.h"
#include "FolderNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The stream is a temporary, so the file is flushed and
// closed when the statement ends and can be read right after.
void write(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that stands there is replaced, with its permission bits; a new one
// is made.
TEST(WriteExportFile, ReplacesOrMakesTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string old = folder.filePath(QStringLiteral("alt.csv")).toStdString();
    // The old content is longer than "neu", so a write that failed to cut the file would leave a
    // visible rest.
    write(old, "alter Inhalt, länger als der neue");
    ::chmod(old.c_str(), 0640);
    EXPECT_EQ(wordlists::writeExportFile(old, "neu"), std::nullopt);
    EXPECT_EQ(contentOf(old), "neu");
    EXPECT_EQ(fs::status(old).permissions(), fs::perms(0640));

    const std::string made = folder.filePath(QStringLiteral("neu.txt")).toStdString();
    EXPECT_EQ(wordlists::writeExportFile(made, "eins"), std::nullopt);
    EXPECT_EQ(contentOf(made), "eins");
    // The full listing also shows that no helper file stays behind.
    EXPECT_EQ(namesIn(folder.path().toStdString()), (std::vector<std::string>{"alt.csv", "neu.txt"}));
}

// A folder that is not there is named as the cause; the other failures
// keep the system's description. Nothing is written either way.
TEST(WriteExportFile, IntoAMissingFolder_NamesTheFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string home = folder.path().toStdString();
    // This file serves as the false folder in the last case and must keep its content in all of
    // them.
    write(home + "/liste.txt", "kein Ordner");
    struct Case
    {
        const char *name;
        std::string path;
        std::string failure;
    };
    // The message names the folder directly above the file, even when that folder's own parent is
    // missing too: for fehlt/Wörter/liste.kvtml it is fehlt/Wörter, not fehlt.
    const Case cases[] = {
        {"missing folder", home + "/fehlt/liste.csv", "Der Ordner " + home + "/fehlt existiert nicht."},
        {"missing folder in a missing folder", home + "/fehlt/Wörter/liste.kvtml",
         "Der Ordner " + home + "/fehlt/Wörter existiert nicht."},
        {"a file where the folder should be", home + "/liste.txt/liste.csv", os::describeErrno(ENOTDIR)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordlists::writeExportFile(c.path, "Haus;house\r\n"), c.failure);
        EXPECT_EQ(namesIn(home), std::vector<std::string>{"liste.txt"});
        EXPECT_EQ(contentOf(home + "/liste.txt"), "kein Ordner");
    }
}

// An export never goes into the dictionary's own file or picture folder,
// however the path names them.
TEST(BelongsToDictionary, TheFileItselfAndAnythingInItsPictureFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The temporary folder's path may itself run through a symbolic link; resolving it first
    // leaves verweis.csv as the one link under test.
    const std::string home = fs::canonical(folder.path().toStdString()).string();
    write(home + "/Englisch.dic", "x");
    fs::create_directory(home + "/Englisch_dic");
    fs::create_symlink("Englisch.dic", home + "/verweis.csv");
    const std::string dicpfad = home + "/Englisch.dic";
    const std::string bildpfad = home + "/Englisch_dic";
    // Paths in the picture folder belong even if nothing exists there yet, as with neu/x.csv.
    // Englisch_dic.csv merely begins like that folder's name, so comparing the bare start of the
    // strings would wrongly include it. The same file name in another folder does not belong
    // either.
    const std::pair<std::string, bool> cases[] = {
        {dicpfad, true},
        {home + "/./Englisch_dic/../Englisch.dic", true},
        {home + "/verweis.csv", true},
        {bildpfad + "/haus.jpg", true},
        {bildpfad + "/neu/x.csv", true},
        {home + "/Englisch.csv", false},
        {home + "/Englisch_dic.csv", false},
        {home + "/fehlt/Englisch.dic", false},
    };
    for (const auto &[path, belongs] : cases)
        EXPECT_EQ(wordlists::belongsToDictionary(path, dicpfad, bildpfad), belongs) << path;
}

} // namespace
