#include "ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// Long texts: sixteen-byte steps, line ends counted up to the most each lane
// holds and beyond, pieces cut anywhere, CR LF pairs across step edges.
TEST(ByteScan, CountsLineEndsOfLongTexts)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        // Mostly line ends in some rounds, so that lanes overflow if not summed in time.
        const char *const alphabet = round % 3 == 0 ? "\r\n" : "\r\nab\t";
        const std::size_t letters = round % 3 == 0 ? 2 : 5;
        std::string s(random() % 9000, ' ');
        for (char &c : s)
            c = alphabet[random() % letters];
        std::size_t lines = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            lines += s[i] == '\r' || (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'));
        bool previousWasCr = false;
        std::size_t counted = 0;
        std::size_t at = 0;
        while (at < s.size()) {
            const std::size_t piece = std::min<std::size_t>(random() % 200, s.size() - at);
            counted += bytescan::countLineEnds(std::string_view(s).substr(at, piece), previousWasCr);
            at += piece;
        }
        EXPECT_EQ(counted, lines) << "round " << round;
        previousWasCr = false;
        EXPECT_EQ(bytescan::countLineEnds(s, previousWasCr), lines) << "round " << round;
    }
}

TEST(ByteScan, ClassifiesSixtyFourBytes)
{
    const std::string alphabet = std::string("\t\r\n\x1F \x21\x7F\x80\xFF" "a\0", 11);
    std::mt19937 random(13);
    for (int round = 0; round < 5000; ++round) {
        std::string s(64, ' ');
        for (char &c : s)
            c = alphabet[random() % alphabet.size()];
        std::uint64_t lineEnds = 0, tabs = 0, blanks = 0, high = 0;
        for (std::size_t i = 0; i < 64; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            const std::uint64_t bit = std::uint64_t{1} << i;
            lineEnds |= b == '\r' || b == '\n' ? bit : 0;
            tabs |= b == '\t' ? bit : 0;
            blanks |= b <= 32 ? bit : 0;
            high |= b >= 128 ? bit : 0;
        }
        const bytescan::Classes c = bytescan::classify64(s.data());
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_EQ(c.lineEnds, lineEnds);
        EXPECT_EQ(c.tabs, tabs);
        EXPECT_EQ(c.blanks, blanks);
        EXPECT_EQ(c.high, high);
    }
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(bytescan::gatherBytes(bytescan::kHigh & (0xFFull << (8 * b))), 1u << b);
}

} // namespace
