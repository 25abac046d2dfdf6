/*
 * Checks how a folder and a dictionary name become the dictionary path, the picture folder and the
 * backup path, and how the picture name of an entry is appended to that folder.
 */
#include "DictionaryState.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, PictureFolderReplacesEveryDot)
{
    struct Case
    {
        const char *folder, *name, *dicpfad, *bildpfad;
    };
    // Dots in the folder part are replaced too: /home/a/Lern.alt/ with a.dic gives
    // /home/a/Lern_alt/a_dic, while dicpfad keeps its dots.
    const Case cases[] = {
        {"/opt/lernen/", "englisch.dic", "/opt/lernen/englisch.dic", "/opt/lernen/englisch_dic"},
        {"/home/a/Lern.alt/", "a.dic", "/home/a/Lern.alt/a.dic", "/home/a/Lern_alt/a_dic"},
        {"/x/", "latein.teil1.dic", "/x/latein.teil1.dic", "/x/latein_teil1_dic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const dic::Location at = dic::locationOf(c.folder, c.name);
        EXPECT_EQ(at.dicpfad, c.dicpfad);
        EXPECT_EQ(at.bildpfad, c.bildpfad);
    }
    EXPECT_EQ(backupPath("/x/"), "/x/dic.bak");
}

TEST(Paths, PicturePathOfAnEntry)
{
    const dic::Location at = dic::locationOf("/x/", "a.dic");
    dic::Dictionary d;
    d.worte = {{"a", "b", "", "bild.jpg"}, {"c", "d", "", ""}};
    EXPECT_EQ(picturePath(at.bildpfad, d.worte[0].pic), "/x/a_dic/bild.jpg");
    EXPECT_EQ(picturePath(at.bildpfad, d.worte[1].pic),
              "/x/a_dic/"); // separator last, no extension: no picture
    EXPECT_EQ(entryCount(d), 2);
    EXPECT_EQ(lastIndex(d), 1);
    // An empty dictionary has no last entry, hence -1.
    EXPECT_EQ(lastIndex(dic::Dictionary{}), -1);
}

} // namespace
