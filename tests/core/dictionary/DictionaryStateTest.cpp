#include "DictionaryState.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, PictureFolderReplacesEveryDot)
{
    struct Case
    {
        const char *folder, *name, *dicpfad, *bildpfad;
    };
    const Case cases[] = {
        {"/opt/lernen/", "englisch.dic", "/opt/lernen/englisch.dic", "/opt/lernen/englisch_dic"},
        {"/home/a/Lern.alt/", "a.dic", "/home/a/Lern.alt/a.dic", "/home/a/Lern_alt/a_dic"},
        {"/x/", "latein.teil1.dic", "/x/latein.teil1.dic", "/x/latein_teil1_dic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Datenrec d;
        setPathsFor(d, c.folder, c.name);
        EXPECT_EQ(d.dicpfad, c.dicpfad);
        EXPECT_EQ(d.bildpfad, c.bildpfad);
    }
    EXPECT_EQ(backupPath("/x/"), "/x/dic.bak");
}

TEST(Paths, PicturePathOfAnEntry)
{
    Datenrec d;
    setPathsFor(d, "/x/", "a.dic");
    d.worte = {{"a", "b", "", "bild.jpg"}, {"c", "d", "", ""}};
    EXPECT_EQ(picturePath(d, 0), "/x/a_dic/bild.jpg");
    EXPECT_EQ(picturePath(d, 1), "/x/a_dic/"); // separator last, no extension: no picture
    EXPECT_EQ(entryCount(d), 2);
    EXPECT_EQ(lastIndex(d), 1);
    EXPECT_EQ(lastIndex(Datenrec{}), -1);
}

} // namespace
