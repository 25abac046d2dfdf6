/*
 * Checks the two ways a dictionary entry gets its picture: a chosen file is copied into the
 * picture folder under the entry's s1, or the folder is searched for files named after either
 * term. The first tests cover the pure name and path rules, then the copy on disk, then
 * takeChosenPicture, which returns the name to store together with any warnings. AutoAssignTest
 * covers the search, calling assignPicturesByTerm on a list of one entry, with a new a_dic folder
 * for each test.
 */
#include "PictureAssignment.h"
#include "AtomicFile.h"
#include "PosixIo.h"

#include "AsPlainUser.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct TargetCase
{
    // Becomes the last part of the generated test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char *name;
    std::string s1;
    std::string chosen;
    // What the entry records. It keeps only the part after the last slash or backslash, even if
    // the target is refused.
    std::string storedName;
    bool safe;
};

class CopyTargetTest : public testing::TestWithParam<TargetCase>
{
};

TEST_P(CopyTargetTest, NamesTheTargetAfterS1AndTheExtension)
{
    const TargetCase &c = GetParam();
    const editor::CopyTarget t = editor::copyTarget("/p/a_dic", c.s1, c.chosen);
    EXPECT_EQ(t.storedName, c.storedName);
    EXPECT_EQ(t.safe, c.safe);
    // The path is put together without any cleaning, also for refused targets: "../../etc/x" gives
    // /p/a_dic/../../etc/x.bmp, which is /etc/x.bmp. So safe has to be looked at before path is
    // used.
    EXPECT_EQ(t.path, "/p/a_dic/" + c.s1 + std::string(editor::extensionOf(c.chosen)));
}

// The extension starts at the last dot of the file name, not of the whole path. The rule for
// refusing looks at the finished name: an empty s1 passes with .jpg but not without an extension,
// and ".." alone would be the parent folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTargetTest,
    testing::Values(TargetCase{"KeepsTheCaseOfTheExtension", "Katze", "/fotos/katze.JPG", "Katze.JPG", true},
                    TargetCase{"LastDotOfTheNameOnly", "Haus", "/a.b/bild.tar.jpeg", "Haus.jpeg", true},
                    TargetCase{"DotInFolderIsNoExtension", "Haus", "/a.b/bild", "Haus", true},
                    TargetCase{"EmptyS1GivesExtensionOnly", "", "/x/y.jpg", ".jpg", true},
                    TargetCase{"EmptyNameIsRefused", "", "/x/y", "", false},
                    TargetCase{"SlashLeavesTheFolder", "../../etc/x", "/x/y.bmp", "x.bmp", false},
                    TargetCase{"BackslashIsRefused", "a\\b", "/x/y.bmp", "b.bmp", false},
                    TargetCase{"DotDotIsRefused", "..", "/x/y", "..", false},
                    TargetCase{"ColonIsAnOrdinaryCharacter", "a:b", "/x/y.jpg", "a:b.jpg", true}),
    [](const testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.name); });

TEST(PictureFolder, OnlyTheFolderItselfCountsAsInside)
{
    EXPECT_TRUE(editor::liegtImBildordner("/p/a_dic/x.jpg", "/p/a_dic"));
    EXPECT_FALSE(editor::liegtImBildordner("/p/a_dic/sub/x.jpg", "/p/a_dic"));
    // Comparing only the start of the path would accept a_dic2 as well.
    EXPECT_FALSE(editor::liegtImBildordner("/p/a_dic2/x.jpg", "/p/a_dic"));
    EXPECT_FALSE(editor::liegtImBildordner("/p/A_dic/x.jpg", "/p/a_dic"));
}

TEST(PictureFolder, IsCreatedOnceWithoutParents)
{
    TempFolder t;
    EXPECT_TRUE(editor::bildordnererstellen(t.path("a_dic")));
    EXPECT_TRUE(fs::is_directory(t.path("a_dic")));
    // False means that no folder was created by this call, so one that is already there gives
    // false just like a missing parent.
    EXPECT_FALSE(editor::bildordnererstellen(t.path("a_dic")));
    EXPECT_FALSE(editor::bildordnererstellen(t.path("missing/b_dic")));
    EXPECT_FALSE(fs::exists(t.path("missing")));
}

TEST(PictureCopy, ReplacesALinkInsteadOfWritingThroughIt)
{
    TempFolder t;
    fs::create_directory(t.path("a_dic"));
    t.write("outside.jpg", "old");
    t.write("chosen.jpg", "new picture");
    fs::create_symlink(t.path("outside.jpg"), t.path("a_dic/Katze.jpg"));

    // The copy takes over the name itself. Opening the link for writing would have overwritten
    // outside.jpg.
    EXPECT_EQ(os::copyReplacing(t.path("chosen.jpg"), t.path("a_dic/Katze.jpg")), 0);
    EXPECT_EQ(t.read("outside.jpg"), "old");
    EXPECT_FALSE(fs::is_symlink(t.path("a_dic/Katze.jpg")));
    EXPECT_EQ(t.read("a_dic/Katze.jpg"), "new picture");
}

TEST(PictureCopy, MissingSourceFailsAndLeavesNoTrace)
{
    TempFolder t;
    fs::create_directory(t.path("a_dic"));
    EXPECT_NE(os::copyReplacing(t.path("none.jpg"), t.path("a_dic/x.jpg")), 0);
    EXPECT_TRUE(fs::is_empty(t.path("a_dic")));
}

TEST(PictureChoice, UnsafeTargetCopiesNothingAndWarns)
{
    TempFolder t;
    fs::create_directory(t.path("a_dic"));
    // The subfolder exists, so the copy could have worked; it is refused for the slash in s1
    // alone.
    fs::create_directory(t.path("a_dic/sub"));
    t.write("chosen.jpg", "x");
    const editor::Choice c = editor::takeChosenPicture(t.path("chosen.jpg"), t.path("a_dic"), "sub/Katze");
    // The name is handed back for the entry although nothing was copied, so the warning is the
    // only sign of the failure.
    EXPECT_EQ(c.pic, "Katze.jpg");
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_EQ(c.messages[0].text, editor::kCopyFailed);
    EXPECT_FALSE(fs::exists(t.path("a_dic/sub/Katze.jpg")));
}

// A write-protected picture of the folder is not replaced by a copy.
TEST(PictureChoice, WriteProtectedTargetStaysAndWarns)
{
    TempFolder t;
    fs::permissions(t.folder(), fs::perms::all);
    fs::create_directory(t.path("a_dic"));
    // The plain user may create and rename files in the folder, so the refusal comes from the mode
    // of the picture alone.
    fs::permissions(t.path("a_dic"), fs::perms::all);
    t.write("chosen.jpg", "new picture");
    const std::string result = asPlainUser([&] {
        t.write("a_dic/Katze.jpg", "old picture");
        fs::permissions(t.path("a_dic/Katze.jpg"), fs::perms(0444));
        const editor::Choice c = editor::takeChosenPicture(t.path("chosen.jpg"), t.path("a_dic"), "Katze");
        return c.pic + "|" + (c.messages.empty() ? std::string() : c.messages[0].text);
    });
    if (result == kNoUserChange)
        GTEST_SKIP() << "no user whom permission bits bind";
    EXPECT_EQ(result, "Katze.jpg|" + std::string(editor::kCopyFailed));
    EXPECT_EQ(t.read("a_dic/Katze.jpg"), "old picture");
    // Only the old picture is left, without a temporary file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.path("a_dic")), fs::directory_iterator()), 1);
}

class AutoAssignTest : public testing::Test
{
  protected:
    void SetUp() override { fs::create_directory(t.path("a_dic")); }
    void file(const char *name) { t.write(std::string("a_dic/") + name, "x"); }
    // Returns the entry's picture after the search, which is the one passed in if no candidate
    // exists. Expects that there is no warning.
    std::string assign(wortrec w)
    {
        Wortliste worte{w};
        EXPECT_TRUE(editor::assignPicturesByTerm(worte, t.path("a_dic")).empty());
        return std::string(worte[0].pic);
    }

    TempFolder t;
};

TEST_F(AutoAssignTest, LastExistingCandidateWins)
{
    // Files stay in the folder from one call to the next. Among those of s1, .bmp beats .jpg, and
    // the files of s2 beat both.
    file("Haus.jpg");
    file("house.bmp");
    file("Haus.bmp");
    EXPECT_EQ(assign({"Haus", "house", "", ""}), "house.bmp");
    EXPECT_EQ(assign({"Haus", "maison", "", ""}), "Haus.bmp");
    file("maison.jpeg");
    EXPECT_EQ(assign({"Haus", "maison", "", ""}), "maison.jpeg");
}

// PNG, GIF and WebP come after the six candidates of old, for both terms in
// turn, so that the last existing one still wins.
TEST_F(AutoAssignTest, PngGifAndWebpAreTriedAfterTheSixOfOld)
{
    struct Step
    {
        const char *file; // added to the folder before assigning
        const char *pic;
    };
    // The folder grows with each step. Haus.png changes nothing because Haus.webp comes after it,
    // and house.png loses to house.gif in the same way. The file house.GIF is found but stored as
    // house.gif, the spelling of the candidate.
    const Step steps[] = {
        {"house.bmp", "house.bmp"}, {"Haus.webp", "Haus.webp"}, {"Haus.png", "Haus.webp"},
        {"house.GIF", "house.gif"}, {"house.png", "house.gif"}, {"house.webp", "house.webp"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.file);
        file(s.file);
        EXPECT_EQ(assign({"Haus", "house", "", ""}), s.pic);
    }
}

TEST_F(AutoAssignTest, FoldersDoNotCountAndEntriesWithoutPictureKeepTheirs)
{
    fs::create_directory(t.path("a_dic/Hund.jpg"));
    // The old name stays even though no alt.bmp exists in the folder.
    EXPECT_EQ(assign({"Hund", "dog", "", "alt.bmp"}), "alt.bmp");
    file("dog.jpg");
    EXPECT_EQ(assign({"Hund", "dog", "", "alt.bmp"}), "dog.jpg");
}

TEST_F(AutoAssignTest, TermsAreUsedUntrimmedAndMayNameASubfolder)
{
    file(" Baum.jpg");
    EXPECT_EQ(assign({" Baum", "tree", "", ""}), " Baum.jpg");
    EXPECT_EQ(assign({"Baum", "tree", "", ""}), "");
    fs::create_directory(t.path("a_dic/tiere"));
    file("tiere/Katze.jpg");
    // A slash in the term is allowed when searching, unlike in copyTarget, where it makes the
    // target unsafe.
    EXPECT_EQ(assign({"tiere/Katze", "cat", "", ""}), "tiere/Katze.jpg");
}

// Cameras and Windows machines write "Straße.JPG"; the entry finds it and
// stores its candidate, which shows the file as pictures are found
// regardless of case.
TEST_F(AutoAssignTest, FindsFilesWhateverTheLetterCaseOfTheirNames)
{
    struct Case
    {
        const char *file;
        wortrec entry;
        const char *pic;
    };
    // The stored name has the spelling of the term and a lower-case extension, whatever the file
    // is called: katze.jpg is stored as KATZE.jpg. Letters such as ä and Ä match too.
    const Case cases[] = {
        {"Straße.JPG", {"Straße", "street", "", ""}, "Straße.jpg"},
        {"Haus.Jpeg", {"Haus", "house", "", ""}, "Haus.jpeg"},
        {"TREE.BMP", {"Baum", "tree", "", ""}, "tree.bmp"},
        {"katze.jpg", {"KATZE", "cat", "", ""}, "KATZE.jpg"},
        {"äpfel.jpg", {"ÄPFEL", "apples", "", ""}, "ÄPFEL.jpg"},
        {"Strasse.jpg", {"Straße", "street", "", "alt.bmp"}, "alt.bmp"}, // ß is no ss
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Starts each case with an empty folder. Straße.JPG from the first case would otherwise be
        // found in the last one, which expects no match.
        fs::remove_all(t.path("a_dic"));
        fs::create_directory(t.path("a_dic"));
        file(c.file);
        EXPECT_EQ(assign(c.entry), c.pic);
    }
    // Across letter case too the last existing candidate wins.
    file("HAUS.BMP");
    file("haus.JPG");
    EXPECT_EQ(assign({"Haus", "house", "", ""}), "Haus.bmp");
}

TEST_F(AutoAssignTest, UnreadableFolderWarnsAndKeepsWhatWasAssigned)
{
    file("Haus.jpg");
    // Opens the way to a_dic, so that only the missing rights on a_dic itself stop the search.
    fs::permissions(t.folder(), fs::perms::all);
    fs::permissions(t.path("a_dic"), fs::perms::none);
    const std::string outcome = asPlainUser([&] {
        Wortliste worte{{"Haus", "house", "", ""}};
        const Messages messages = editor::assignPicturesByTerm(worte, t.path("a_dic"));
        return messages.empty() ? std::string("no warning") : messages[0].text + "|" + worte[0].pic;
    });
    // Put back before the test can be skipped, so that the folder can be read and emptied again in
    // either case.
    fs::permissions(t.path("a_dic"), fs::perms::owner_all);
    if (outcome == kNoUserChange)
        GTEST_SKIP() << "no user whom permission bits bind";
    // Nothing follows the bar: the entry stays without a picture although Haus.jpg exists.
    EXPECT_EQ(outcome, std::string(editor::kCheckFailed) + "|");
}

} // namespace
