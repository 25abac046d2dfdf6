/*
 * Pins down the arithmetic that sizes a picture for a box and chooses how far a JPEG can be
 * reduced for the size it is drawn at. The tables give picture sizes with the exact result, mostly
 * at the edges where a rule starts or stops to apply.
 */
#include "PictureFit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The quiz, solution and editor box, and the viewer's box on a 1024 x 768
// screen: 1024 x 0.99 = 1013.76 and 768 x 0.95 = 729.6, rounded.
constexpr picturefit::Size kSmall{160, 160};
constexpr picturefit::Size kViewer{1014, 730};

struct FitCase
{
    std::string name;
    picturefit::Size picture;
    picturefit::Size box;
    bool enlarge;
    // The flag in the expected value is true just where the size differs from the picture's own.
    picturefit::Fit expected;
};

} // namespace

TEST(PictureFit, SizesEveryPictureByTheBoxRules)
{
    // The longer side picks the side of the box to scale by, and the other follows even past the
    // box: 900 x 800 becomes 1014 wide, and 800 x 1014 / 900 = 901.33 gives 901, above the
    // viewer's 730. Doubling needs enlarge and both doubled sides strictly below the box.
    const FitCase cases[] = {
        {"wide halves", {320, 240}, kSmall, false, {160, 120, true}},
        {"high halves", {240, 320}, kSmall, false, {120, 160, true}},
        {"small stays", {100, 100}, kSmall, false, {100, 100, false}},
        {"exactly as wide as the box is not scaled", {160, 100}, kSmall, false, {160, 100, false}},
        {"120.5 rounds to the even 120", {320, 241}, kSmall, false, {160, 120, true}},
        {"121.5 rounds to the even 122", {320, 243}, kSmall, false, {160, 122, true}},
        {"viewer doubles a small one", {100, 100}, kViewer, true, {200, 200, true}},
        {"viewer doubles 400x300", {400, 300}, kViewer, true, {800, 600, true}},
        {"1200 is not below 1014", {600, 500}, kViewer, true, {600, 500, false}},
        {"wide one scaled by width, taller than the box", {2000, 1900}, kViewer, true, {1014, 963, true}},
        {"too high only, wider than high: enlarged to the width",
         {900, 800},
         kViewer,
         true,
         {1014, 901, true}},
        {"doubled width equal to the box is not doubled", {507, 100}, kViewer, true, {507, 100, false}},
        {"doubled width just below the box is doubled", {506, 100}, kViewer, true, {1012, 200, true}},
        {"doubled height equal to the box is not doubled", {100, 365}, kViewer, true, {100, 365, false}},
        {"no doubling without enlarge", {100, 100}, kViewer, false, {100, 100, false}},
        // Width and height are not swapped anywhere on the way: a box wider
        // than high scales a high picture by its height.
        {"high one in a wide box", {300, 1000}, {800, 500}, false, {150, 500, true}},
        {"wide one in a high box", {1000, 300}, {500, 800}, false, {500, 150, true}},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picturefit::fitToBox(c.picture, c.box, c.enlarge), c.expected);
    }
}

TEST(PictureFit, RoundsHalvesToEven)
{
    // Halves like these are exact in binary, so they are true ties; std::round would give 121 here
    // and -1 for -0.5.
    EXPECT_EQ(picturefit::roundHalfEven(120.5), 120);
    EXPECT_EQ(picturefit::roundHalfEven(121.5), 122);
    EXPECT_EQ(picturefit::roundHalfEven(-0.5), 0);
    EXPECT_EQ(picturefit::roundHalfEven(729.6), 730);
}

TEST(PictureFit, JpegScaleIsTheSmallestThatCoversTheDrawnSize)
{
    struct Case
    {
        picturefit::Size natural, drawn;
        int denominator;
    };
    // Each side is divided by the denominator and rounded up, and both must reach the drawn size.
    // For 100 x 1281, an eighth is 13 x 161: enough for 12 x 161, but a drawn height of 162 needs
    // a quarter, 25 x 321. Where even the full size falls short, as with a doubled picture, the
    // result is 1.
    const Case cases[] = {
        {{6000, 4000}, {160, 107}, 8},  // 750 x 500
        {{6000, 4000}, {1014, 676}, 4}, // 1500 x 1000; 750 is too narrow
        {{2000, 1900}, {1014, 963}, 1}, // 1000 would fall short of 1014
        {{2028, 1500}, {1014, 750}, 2}, // exactly half
        {{1281, 100}, {160, 12}, 8},    // ceil(1281 / 8) = 161
        {{100, 1281}, {12, 161}, 8},    // the same, high
        {{100, 1281}, {12, 162}, 4},
        {{100, 100}, {200, 200}, 1}, // doubled by the viewer
        {{1, 1}, {1, 1}, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.natural.width) + "x" + std::to_string(c.natural.height) + " drawn " +
                     std::to_string(c.drawn.width) + "x" + std::to_string(c.drawn.height));
        EXPECT_EQ(picturefit::jpegScaleDenominator(c.natural, c.drawn), c.denominator);
    }
}
