#include "Codepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The text in Windows-1252, character by character as the writer encodes it;
// nullopt when a character has no Windows-1252 byte.
std::optional<std::string> inWindows1252(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char byte = 0;
        const std::size_t length = codepage::toWindows1252(utf8, i, byte);
        if (length == 0)
            return std::nullopt;
        out.push_back(byte);
        i += length;
    }
    return out;
}

TEST(Codepage, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = codepage::windows1252ToUtf8(all);
    EXPECT_TRUE(codepage::isValidUtf8(utf8));
    EXPECT_EQ(inWindows1252(utf8), all);

    EXPECT_EQ(codepage::windows1252ToUtf8("\x80\x81\x9F\xA0\xE4\xDF\xFF"),
              "€\xC2\x81Ÿ\xC2\xA0äßÿ"); // 0x81 is undefined: kept as U+0081
}

TEST(Codepage, CharactersWithoutWindows1252ByteAreRefused)
{
    for (const char *utf8 : {"Ā", "a→b", "😀", "\xC3" /* cut */, "\xE4x" /* not UTF-8 */}) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(inWindows1252(utf8), std::nullopt);
    }
}

TEST(Codepage, DetectsUtf8OnlyWhenValidAndNotAscii)
{
    using codepage::Encoding;
    const std::vector<std::pair<std::string, Encoding>> cases = {
        {"", Encoding::Windows1252},
        {"Haus\thouse\r\n", Encoding::Windows1252},
        {"Gebäude", Encoding::Utf8},
        {"€ 😀", Encoding::Utf8},
        {"Geb\xE4ude", Encoding::Windows1252},
        {"Gebäude Geb\xE4ude", Encoding::Windows1252},
        {"\xC0\xAF", Encoding::Windows1252},             // overlong "/"
        {"\xE0\x80\xAF", Encoding::Windows1252},         // overlong, three bytes
        {"\xED\xA0\x80", Encoding::Windows1252},         // surrogate
        {"\xF4\x90\x80\x80", Encoding::Windows1252},     // above U+10FFFF
        {"ab\xC3", Encoding::Windows1252},               // cut at the end
        {"\xC3\xA4\x80", Encoding::Windows1252},         // stray continuation byte
    };
    for (const auto &[bytes, encoding] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(codepage::detect(bytes), encoding);
        // The validator gives the same verdict however the bytes are cut.
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            codepage::Utf8Validator v;
            v.feed(std::string_view(bytes).substr(0, cut));
            v.feed(std::string_view(bytes).substr(cut));
            EXPECT_EQ(v.encoding(), encoding) << "cut at " << cut;
        }
    }
}

} // namespace
