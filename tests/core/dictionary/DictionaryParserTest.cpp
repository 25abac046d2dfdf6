#include "DictionaryParser.h"

#include "TempFolder.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using dic::DictionaryParser;
using Header = DictionaryParser::Header;

// What the parser gives once a file is read.
struct Reading
{
    Header header = Header::Missing;
    std::string label1;
    std::string label2;
    Wortliste worte;
    dic::Encoding encoding = dic::Encoding::Windows1252;
};

// A parser with the dictionary it reads into.
struct Parser
{
    dic::Dictionary read;
    DictionaryParser parser{read};
};

Reading finished(Parser &p)
{
    p.parser.finish();
    return {p.parser.header(), p.read.sprachbez1, p.read.sprachbez2, p.read.worte, p.read.kodierung};
}

// Gives the parser the bytes in pieces that end at the given places, as the
// reads of a file would, up to the file's end or until it takes no more.
Reading parse(std::string_view bytes, const std::vector<std::size_t> &pieceEnds)
{
    Parser p;
    std::size_t from = 0;
    bool takesMore = true;
    for (const std::size_t end : pieceEnds) {
        takesMore = takesMore && p.parser.take(bytes.substr(from, end - from));
        from = end;
    }
    if (takesMore && p.parser.take(bytes.substr(from)))
        p.parser.takeLastLine();
    return finished(p);
}

// Every way the tests cut a file: not at all, in two at every place, and
// in pieces of 1, 2, 3 and 7 bytes.
std::vector<std::vector<std::size_t>> cuttings(std::size_t size)
{
    std::vector<std::vector<std::size_t>> all = {{}};
    for (std::size_t cut = 0; cut <= size; ++cut)
        all.push_back({cut});
    for (const std::size_t piece : {1, 2, 3, 7}) {
        std::vector<std::size_t> ends;
        for (std::size_t end = piece; end < size; end += piece)
            ends.push_back(end);
        all.push_back(ends);
    }
    return all;
}

std::string describe(const std::vector<std::size_t> &pieceEnds)
{
    std::string text = "pieces ending at";
    for (const std::size_t end : pieceEnds)
        text += " " + std::to_string(end);
    return text;
}

std::vector<std::string> entryTexts(const Wortliste &worte)
{
    std::vector<std::string> texts;
    for (const wortrec &w : worte)
        texts.push_back(w.s1 + "|" + w.s2 + "|" + w.inf + "|" + w.pic);
    return texts;
}

void expectSameReading(const Reading &got, const Reading &expected)
{
    EXPECT_EQ(got.header, expected.header);
    EXPECT_EQ(got.label1, expected.label1);
    EXPECT_EQ(got.label2, expected.label2);
    EXPECT_EQ(got.worte, expected.worte);
    EXPECT_EQ(got.encoding, expected.encoding);
}

// Line ends, Ctrl-Z, empty lines and trimming, wherever the pieces the file
// is read in are cut. Each file has the labels [A] and [B] when its header
// is read at all; dicladen always loads it.
TEST(DictionaryParser, LinesAndCtrlZ_WhereverThePiecesAreCut)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> entries; // s1 + "|" + s2 + "|" + inf + "|" + pic
        bool headerRead = true;
    };
    const std::string h = "[A]\t[B]\t[C]";
    const std::vector<Case> cases = {
        {"CR LF", h + "\r\n\r\na\tb\r\nc\td\r\n", {"a|b||", "c|d||"}},
        {"CR alone", h + "\ra\tb\rc\td", {"a|b||", "c|d||"}},
        {"LF alone", h + "\na\tb\nc\td\n", {"a|b||", "c|d||"}},
        {"LF CR", h + "\n\ra\tb\n\rc\td\n\r", {"a|b||", "c|d||"}},
        {"no line end at the end", h + "\r\na\tb\tc\td", {"a|b|c|d"}},
        {"Ctrl-Z ends the file",
         h + "\r\na\tb\r\n\x1A"
             "c\td\r\n",
         {"a|b||"}},
        {"Ctrl-Z inside a line",
         h + "\r\na\tb\x1A"
             "c\td\r\n",
         {"a|b||"}},
        {"Ctrl-Z before the header", "\x1A" + h + "\r\na\tb\r\n", {}, false},
        {"empty and blank lines before the header", "\r\n  \r\n\t\x01\r\n" + h + "\r\na\tb", {"a|b||"}},
        {"empty lines between entries", h + "\r\n\r\n\r\na\tb\r\n \t \r\n\r\nc\td", {"a|b||", "c|d||"}},
        {"line ends trimmed, inner blanks kept", h + "\r\n \x01 a \t b\tc \t\x7F \t \r\n", {"a | b|c |\x7F"}},
        {"blanks inside a line are kept wherever it is cut", h + "\r\n  a  \t  b  \r\n", {"a  |  b||"}},
        {"fifth column dropped", h + "\r\na\tb\tc\td\te\r\n", {"a|b|c|d"}},
        {"entry without s2", h + "\r\nallein\r\n", {"allein|||"}},
        {"header only", h + "\r\n", {}},
        {"empty file", "", {}, false},
        {"blanks only", "  \r\n\t\r\n ", {}, false},
    };
    TempFolder tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<std::size_t> &pieceEnds : cuttings(c.bytes.size())) {
            SCOPED_TRACE(describe(pieceEnds));
            const Reading r = parse(c.bytes, pieceEnds);
            EXPECT_EQ(r.header, c.headerRead ? Header::Read : Header::Missing);
            EXPECT_EQ(entryTexts(r.worte), c.entries);
        }
        tmp.write("z.dic", c.bytes);
        dic::Dictionary d;
        d.sprachbez1 = "[vorher1]";
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "z.dic");
        EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
        EXPECT_FALSE(outcome.readFailed);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_EQ(entryTexts(d.worte), c.entries);
        EXPECT_EQ(d.sprachbez1, c.headerRead ? "[A]" : "[vorher1]");
    }
}

// The encoding is decided from the lines taken, wherever the pieces cut
// them or their characters; a Windows-1252 file is decoded whole, however
// late the byte that shows it cannot be UTF-8.
TEST(DictionaryParser, EncodingOfTheLinesTaken_WhereverThePiecesAreCut)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        dic::Encoding encoding;
        const char *label2;
        Wortliste worte;
    };
    using dic::Encoding;
    const std::string h = "[A]\t[B]\t[C]\r\n";
    const std::vector<Case> cases = {
        {"ASCII", h + "Bar\tbar", Encoding::Windows1252, "[B]", {{"Bar", "bar"}}},
        {"UTF-8",
         h + "B\xC3\xA4r\t\xE2\x82\xAC 5 \xF0\x9F\x98\x80",
         Encoding::Utf8,
         "[B]",
         {{"Bär", "€ 5 😀"}}},
        {"Windows-1252", h + "B\xE4r\t\x80 5", Encoding::Windows1252, "[B]", {{"Bär", "€ 5"}}},
        {"a late byte that cannot be UTF-8 decodes what came before",
         "[A]\t[B\xC3\xA4r]\t[C]\r\nB\xC3\xA4r\tbear\r\nHaus\thouse\r\nB\xE4r\tbear",
         Encoding::Windows1252,
         "[BÃ¤r]",
         {{"BÃ¤r", "bear"}, {"Haus", "house"}, {"Bär", "bear"}}},
        {"a dropped fifth column is read too",
         h + "a\tb\tc\td\t\xE4",
         Encoding::Windows1252,
         "[B]",
         {{"a", "b", "c", "d"}}},
        {"nothing after a Ctrl-Z",
         h + "B\xC3\xA4r\tbear\r\n\x1A\xE4",
         Encoding::Utf8,
         "[B]",
         {{"Bär", "bear"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<std::size_t> &pieceEnds : cuttings(c.bytes.size())) {
            SCOPED_TRACE(describe(pieceEnds));
            expectSameReading(parse(c.bytes, pieceEnds),
                              {Header::Read, "[A]", c.label2, c.worte, c.encoding});
        }
    }
}

// A file that changes while it is read, here as the first pieces of one
// version and the rest of another, is read as the bytes that were taken:
// entries and encoding are one reading of them, never a mix of two.
TEST(DictionaryParser, FileChangedWhileRead_IsOneReadingOfTheBytesTaken)
{
    struct Case
    {
        const char *name;
        std::string before; // the file's last bytes when it was first read
        std::string after;  // what it holds there when the rest is read
        dic::Encoding encoding;
    };
    using dic::Encoding;
    const std::vector<Case> cases = {
        {"ASCII, then UTF-8 appended", "", "B\xC3\xA4r\tbear\r\n", Encoding::Utf8},
        {"Windows-1252, then UTF-8 appended", "H\xE4us\thaus\r\n", "B\xC3\xA4r\tbear\r\n",
         Encoding::Windows1252},
        {"UTF-8, then Windows-1252 appended", "H\xC3\xA4us\thaus\r\n", "B\xE4r\tbear\r\n",
         Encoding::Windows1252},
        {"a line completed", "Ba", "um\xC3\xA4\tbear\r\n", Encoding::Utf8},
        {"a character completed", "B\xC3", "\xA4r\tbear\r\n", Encoding::Utf8},
        {"saved as UTF-8 by another program", "H\xE4", "\xC3\xA4us\thaus\r\nB\xC3\xA4r\tbear",
         Encoding::Windows1252},
    };
    std::string start = "[A]\t[B]\t[C]\r\n";
    for (int i = 0; i < 20; ++i)
        start += "Haus\thouse\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Parser p;
        const std::string first = start + c.before;
        ASSERT_TRUE(p.parser.take(std::string_view(first).substr(0, 100)));
        ASSERT_TRUE(p.parser.take(std::string_view(first).substr(100)));
        ASSERT_TRUE(p.parser.take(c.after));
        p.parser.takeLastLine();
        const Reading read = finished(p);
        const Reading taken = parse(first + c.after, {});
        expectSameReading(read, taken);
        EXPECT_EQ(read.encoding, c.encoding);
        ASSERT_FALSE(read.worte.empty());
        EXPECT_EQ(read.worte.back().s2, "bear");
        for (const wortrec &w : read.worte)
            EXPECT_TRUE(dic::isValidUtf8(w.s1)) << w.s1;
    }
}

TEST(DictionaryParser, RejectedHeaderAndCtrlZ_TakeNothingMore)
{
    Parser rejected;
    EXPECT_TRUE(rejected.parser.take("\r\n  \r\n"));
    EXPECT_FALSE(rejected.parser.take("[A]\t[B]\r\nHaus\thouse\r\n"));
    EXPECT_FALSE(rejected.parser.take("Baum\ttree\r\n"));
    rejected.parser.takeLastLine();
    const Reading rejectedRead = finished(rejected);
    EXPECT_EQ(rejectedRead.header, Header::Rejected);
    EXPECT_TRUE(rejectedRead.worte.empty());

    Parser ended;
    EXPECT_TRUE(ended.parser.take("[A]\t[B]\t[C]\r\nHaus\thouse\r\n"));
    EXPECT_FALSE(ended.parser.take("Baum\ttree\x1A"));
    EXPECT_FALSE(ended.parser.take("Wald\tforest\r\n"));
    ended.parser.takeLastLine();
    const Reading endedRead = finished(ended);
    EXPECT_EQ(endedRead.header, Header::Read);
    EXPECT_EQ(endedRead.worte, (Wortliste{{"Haus", "house"}, {"Baum", "tree"}}));
}

} // namespace
