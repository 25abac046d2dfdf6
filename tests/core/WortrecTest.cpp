#include "CorePrint.h"
#include "Wortrec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Texts
{
    const char *name;
    std::string s1, s2, inf, pic;
};

// Around the 60 bytes that an entry holds in itself.
const Texts kCases[] = {
    {"Empty", "", "", "", ""},
    {"Short", "Haus", "house", "", ""},
    {"FillsTheRecord", std::string(20, 'a'), std::string(20, 'b'), "cdefghijklmnop", "ijklmn"},
    {"OneByteMore", std::string(20, 'a'), std::string(20, 'b'), "cdefghijklmnop", "ijklmno"},
    {"Long", "Ärger", "anger", std::string(300, 'x'), "ärger.jpg"},
    {"OnlyAPicture", "", "", "", "bild.jpg"},
};

class WortrecTest : public testing::TestWithParam<Texts>
{
};

TEST_P(WortrecTest, KeepsItsTextsThroughCopiesMovesAndSwaps)
{
    const Texts &t = GetParam();
    const wortrec w(t.s1, t.s2, t.inf, t.pic);
    EXPECT_EQ(w.s1(), t.s1);
    EXPECT_EQ(w.s2(), t.s2);
    EXPECT_EQ(w.inf(), t.inf);
    EXPECT_EQ(w.pic(), t.pic);

    wortrec copy = w;
    EXPECT_EQ(copy, w);
    wortrec moved = std::move(copy);
    EXPECT_EQ(moved, w);
    EXPECT_EQ(copy, wortrec{}); // a moved-from entry is empty

    wortrec other("x", "y");
    std::swap(other, moved);
    EXPECT_EQ(other, w);
    EXPECT_EQ(moved, wortrec("x", "y"));
    moved = other;
    EXPECT_EQ(moved, w);
}

TEST_P(WortrecTest, SettingOneText_KeepsTheOthers)
{
    const Texts &t = GetParam();
    for (std::size_t k = 0; k < wortrec::kFields; ++k) {
        SCOPED_TRACE(k);
        for (const std::string &value : {std::string(), std::string("neu"), std::string(60, 'n')}) {
            wortrec w(t.s1, t.s2, t.inf, t.pic);
            const wortrec before = w;
            w.setText(k, value);
            for (std::size_t i = 0; i < wortrec::kFields; ++i)
                EXPECT_EQ(w.text(i), i == k ? std::string_view(value) : before.text(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WortrecTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Texts> &info) { return std::string(info.param.name); });

TEST(WortrecTest, TextTakenFromItself_SurvivesTheChange)
{
    // The old block is freed only after the new one is built.
    wortrec w("Baum", "tree", std::string(60, 'd'), "");
    w.setPic(w.inf());
    EXPECT_EQ(w.pic(), std::string(60, 'd'));
    w.setS1(w.s2().substr(1));
    EXPECT_EQ(w.s1(), "ree");
    w.setInf({});
    w.setPic({});
    w.setS2(w.s1());
    EXPECT_EQ(w, wortrec("ree", "ree"));
}

TEST(WortrecTest, EntriesDifferingInWhereTextsEnd_AreNotEqual)
{
    EXPECT_NE(wortrec("ab", "c"), wortrec("a", "bc"));
    EXPECT_NE(wortrec("a", "b", "", "c"), wortrec("a", "b", "c", ""));
}

} // namespace
