#include "Text.h"

#include <gtest/gtest.h>

TEST(Text, TrimRemovesCodesUpTo32ButNotDelete)
{
    EXPECT_EQ(text::trim(" \tHaus tür\r\n\x01"), "Haus tür");
    EXPECT_EQ(text::trim("\x7f" "a\x7f"), "\x7f" "a\x7f");
}
