#include "Codepage.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Codepage, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = dic::windows1252ToUtf8(all);
    EXPECT_TRUE(dic::isValidUtf8(utf8));
    EXPECT_EQ(inWindows1252(utf8), all);

    EXPECT_EQ(dic::windows1252ToUtf8("\x80\x81\x9F\xA0\xE4\xDF\xFF"),
              "€\xC2\x81Ÿ\xC2\xA0äßÿ"); // 0x81 is undefined: kept as U+0081
    EXPECT_EQ(inWindows1252("Straße – „5 €“"), "Stra\xDF"
                                               "e \x96 \x84"
                                               "5 \x80\x93");
}

TEST(Codepage, CharactersWithoutWindows1252ByteAreRefused)
{
    for (const char *utf8 :
         {"Ā", "a→b", "😀", "\xC2\x80" /* U+0080: 0x80 is € */, "\xC3" /* cut */, "\xE4x" /* not UTF-8 */}) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(inWindows1252(utf8), std::nullopt);
    }
}

TEST(Codepage, DetectsUtf8OnlyWhenValidAndNotAscii)
{
    using dic::Encoding;
    const std::vector<std::pair<std::string, Encoding>> cases = {
        {"", Encoding::Windows1252},
        {"Haus\thouse\r\n", Encoding::Windows1252},
        {"Gebäude", Encoding::Utf8},
        {"€ 😀", Encoding::Utf8},
        {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF",
         Encoding::Utf8}, // U+0800, U+D7FF, U+E000, U+10FFFF
        {"Geb\xE4ude", Encoding::Windows1252},
        {"Gebäude Geb\xE4ude", Encoding::Windows1252},
        {"\xC0\xAF", Encoding::Windows1252},         // overlong "/"
        {"\xC1\xBF", Encoding::Windows1252},         // overlong, the largest
        {"\xE0\x80\xAF", Encoding::Windows1252},     // overlong, three bytes
        {"\xF0\x8F\xBF\xBF", Encoding::Windows1252}, // overlong, four bytes
        {"\xED\xA0\x80", Encoding::Windows1252},     // surrogate
        {"\xF4\x90\x80\x80", Encoding::Windows1252}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", Encoding::Windows1252},
        {"ab\xC3", Encoding::Windows1252},       // cut at the end
        {"\xE2\x82 x", Encoding::Windows1252},   // cut inside
        {"\xC3\xA4\x80", Encoding::Windows1252}, // stray continuation byte
    };
    for (const auto &[bytes, encoding] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(dic::detect(bytes), encoding);
        EXPECT_EQ(dic::isValidUtf8(bytes), encoding == Encoding::Utf8 || !dic::hasNonAscii(bytes));
    }
}

} // namespace
