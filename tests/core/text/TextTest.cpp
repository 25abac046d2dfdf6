#include "Text.h"

#include <gtest/gtest.h>

TEST(Text, TrimRemovesCodesUpTo32ButNotDelete)
{
    EXPECT_EQ(text::trim(" \tHaus tür\r\n\x01"), "Haus tür");
    EXPECT_EQ(text::trim("\x7f"
                         "a\x7f"),
              "\x7f"
              "a\x7f");
}

TEST(Text, UpperCasesOnlyAToZAndCountsCharacters)
{
    EXPECT_EQ(text::upperAZ("haus tür ß é {z}"), "HAUS TüR ß é {Z}");
    EXPECT_EQ(text::charCount("Grüße"), 5u);
    EXPECT_EQ(text::charCount("€😀a"), 3u);
    EXPECT_EQ(text::charCount(""), 0u);
}
