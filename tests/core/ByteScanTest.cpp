#include "ByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The word-at-a-time searches against byte-by-byte ones, on texts made of
// the bytes that matter next to each other at every position.
TEST(ByteScan, AgreesWithBytewiseSearches)
{
    const std::string alphabet = std::string("\t\r\n\x1F \x7F\x80\xFF" "a", 9) + std::string(1, '\0');
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string s(random() % 40, ' ');
        for (char &c : s)
            c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(testing::PrintToString(s));

        EXPECT_EQ(bytescan::findLineEnd(s), std::min(s.find_first_of("\r\n"), s.size()));
        const std::size_t from = s.empty() ? 0 : random() % (s.size() + 1);
        EXPECT_EQ(bytescan::findTab(s, from), std::min(s.find('\t', from), s.size()));

        bool high = false, control = false;
        std::size_t lines = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            high |= b >= 0x80;
            control |= b < 32;
            lines += s[i] == '\r' || (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'));
        }
        EXPECT_EQ(bytescan::hasHighByte(s), high);
        EXPECT_EQ(bytescan::hasControlByte(s), control);

        // Counted in two pieces, with a CR LF pair possibly cut in between.
        const std::size_t cut = s.empty() ? 0 : random() % (s.size() + 1);
        bool previousWasCr = false;
        std::size_t counted = bytescan::countLineEnds(std::string_view(s).substr(0, cut), previousWasCr);
        counted += bytescan::countLineEnds(std::string_view(s).substr(cut), previousWasCr);
        EXPECT_EQ(counted, lines);
    }
}

} // namespace
