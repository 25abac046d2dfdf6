#include "TextDecoding.h"

#include <gtest/gtest.h>

namespace {

std::string bytes(std::initializer_list<unsigned char> values)
{
    return {values.begin(), values.end()};
}

TEST(DecodeText, TheMarkDecidesAndWithoutOneUtf8OrWindows1252)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"ASCII", "Haus;house", "Haus;house"},
        {"UTF-8",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "Größe"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
         "e",
         "Größe"},
        {"Windows-1252",
         "Gr\xF6\xDF"
         "e \x80",
         "Größe €"},
        {"Windows-1252 after a UTF-8 mark", "\xEF\xBB\xBF\xC4rger", "Ärger"},
        {"UTF-16 little endian", bytes({0xFF, 0xFE, 'H', 0, 0xE4, 0, 0x3A, 0x26}), "Hä☺"},
        {"UTF-16 big endian", bytes({0xFE, 0xFF, 0, 'H', 0, 0xE4, 0x26, 0x3A}), "Hä☺"},
        {"a surrogate pair", bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "😀"},
        {"a lone surrogate", bytes({0xFF, 0xFE, 0x3D, 0xD8, 'x', 0, 0x00, 0xDE}), "\uFFFDx\uFFFD"},
        {"an odd last byte", bytes({0xFE, 0xFF, 0, 'a', 0}), "a"},
        {"only a mark", bytes({0xFF, 0xFE}), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordlists::decodeText(c.bytes), c.text);
    }
}

} // namespace
