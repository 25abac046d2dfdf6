#include "DictionaryFile.h"
#include "DictionaryReader.h"
#include "TempFolder.h"
#include "Text.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

const std::string kFixtures = MERKULON_FIXTURES "/dic/";

std::string readFailed(const char *description) { return std::string(dic::kReadFailed) + description; }

// A state record that already holds a dictionary, so that tests see what a
// load replaces and what it keeps.
Datenrec previouslyLoaded()
{
    Datenrec d;
    d.sprachbez1 = "[vorher1]";
    d.sprachbez2 = "[vorher2]";
    d.worte = {{"alt", "old", "", ""}};
    return d;
}

TEST(Zeileteilen, SplitsAtRunsOfTabsIntoFourFields)
{
    struct Case
    {
        const char *line;
        dic::Felder fields;
    };
    const std::vector<Case> cases = {
        {"", {"", "", "", ""}},
        {"Haus", {"Haus", "", "", ""}},
        {"hallo\t\thello\t\tBegrüßung", {"hallo", "hello", "Begrüßung", ""}},
        {"a\tb\tc\td", {"a", "b", "c", "d"}},
        {"a\tb\tc\td\tfünfte\tsechste", {"a", "b", "c", "d"}},
        {"\t\ta\t\t\t\tb\t", {"a", "b", "", ""}},
        {"a \t b \t c", {"a ", " b ", " c", ""}},
        {"\t", {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(dic::zeileteilen(c.line), c.fields);
    }
}

TEST(DicReader, HeaderNeedsThreeBracketedFieldsExactly)
{
    struct Case
    {
        std::string header;
        const char *label1 = nullptr; // nullptr: rejected
        const char *label2 = nullptr;
    };
    const std::vector<Case> cases = {
        {"[A]\t[B]\t[C]", "[A]", "[B]"},
        {"[A]\t[B]\t[C]\tirgendwas", "[A]", "[B]"}, // the picture column's title is not examined
        {"[]\t[]\t[]", "[]", "[]"},
        {"   [A]\t\t[B x]\t[C]  ", "[A]", "[B x]"}, // line trimmed, tab runs are one separator
        {"[A]\t[B]"},                              // third field empty
        {"[A] \t[B]\t[C]"},                        // fields are not trimmed
        {"[\t[B]\t[C]"},                           // a lone "[" does not end with "]"
        {"A]\t[B]\t[C]"},
        {"[A]\t[B\t[C]"},
        {"\xEF\xBB\xBF[A]\t[B]\t[C]"}, // UTF-8 byte-order mark
    };
    TempFolder tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        tmp.write("k.dic", c.header + "\r\n\r\nHaus\thouse\r\n");
        Datenrec d = previouslyLoaded();
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "k.dic");
        if (c.label1 != nullptr) {
            EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
            EXPECT_TRUE(outcome.messages.empty());
            EXPECT_EQ(d.sprachbez1, c.label1);
            EXPECT_EQ(d.sprachbez2, c.label2);
            EXPECT_EQ(d.worte, (Wortliste{{"Haus", "house", "", ""}}));
        } else {
            EXPECT_EQ(outcome.result, dic::LoadResult::HeaderRejected);
            EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kHeaderRejected)}}));
            EXPECT_EQ(d.sprachbez1, "[vorher1]");
            EXPECT_EQ(d.sprachbez2, "[vorher2]");
            EXPECT_TRUE(d.worte.empty());
        }
    }
}

// Line ends, Ctrl-Z, empty lines and trimming. Each file has the labels
// [A] and [B] when its header is read at all; the result is always loaded.
TEST(DicReader, LineEndsCtrlZAndEmptyLines)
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
        {"Ctrl-Z ends the file", h + "\r\na\tb\r\n\x1A" "c\td\r\n", {"a|b||"}},
        {"Ctrl-Z inside a line", h + "\r\na\tb\x1A" "c\td\r\n", {"a|b||"}},
        {"Ctrl-Z before the header", "\x1A" + h + "\r\na\tb\r\n", {}, false},
        {"empty and blank lines before the header", "\r\n  \r\n\t\x01\r\n" + h + "\r\na\tb", {"a|b||"}},
        {"empty lines between entries", h + "\r\n\r\n\r\na\tb\r\n \t \r\n\r\nc\td", {"a|b||", "c|d||"}},
        {"line ends trimmed, inner blanks kept", h + "\r\n \x01 a \t b\tc \t\x7F \t \r\n", {"a | b|c |\x7F"}},
        {"fifth column dropped", h + "\r\na\tb\tc\td\te\r\n", {"a|b|c|d"}},
        {"entry without s2", h + "\r\nallein\r\n", {"allein|||"}},
        {"header only", h + "\r\n", {}},
        {"empty file", "", {}, false},
        {"blanks only", "  \r\n\t\r\n ", {}, false},
    };
    TempFolder tmp;
    for (const Case &c : cases) {
        tmp.write("z.dic", c.bytes);
        // Read whole and in pieces that cut the file at every place.
        for (const std::size_t chunk : {dic::kReadChunk, std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(chunk));
            Datenrec d = previouslyLoaded();
            const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "z.dic", {chunk, {}});
            EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
            EXPECT_FALSE(outcome.readFailed);
            EXPECT_TRUE(outcome.messages.empty());
            std::vector<std::string> entries;
            for (const wortrec &w : d.worte)
                entries.push_back(std::string(w.s1) + "|" + std::string(w.s2) + "|" + std::string(w.inf) +
                                  "|" + std::string(w.pic));
            EXPECT_EQ(entries, c.entries);
            EXPECT_EQ(d.sprachbez1, c.headerRead ? "[A]" : "[vorher1]");
        }
    }
}

// The reader works in chunks: lines, and characters of either encoding, that
// straddle a chunk end are read whole, and lines have no length limit.
TEST(DicReader, LinesAcrossChunkEnds)
{
    constexpr std::size_t kMiB = dic::kReadChunk;
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        const std::string umlaut = utf8 ? "\xC3\xA4" : "\xE4";
        const std::string header = "[A]\t[B]\t[C]\r\n";
        // Place the umlaut so that its first byte is the last of the chunk.
        const std::string fill(kMiB - 1 - header.size(), 'x');
        const std::string longField(3 * kMiB, 'y');
        TempFolder tmp;
        tmp.write("lang.dic", header + fill + umlaut + "\tz\r\n" + longField + "\tlang\r\nende\tEnde");
        Datenrec d;
        dic::dicladen(d, tmp.folder(), "lang.dic");
        ASSERT_EQ(d.worte.size(), 3u);
        EXPECT_EQ(d.worte[0].s1, fill + "ä");
        EXPECT_EQ(d.worte[0].s2, "z");
        EXPECT_EQ(d.worte[1].s1, longField);
        EXPECT_EQ(d.worte[2].s2, "Ende");
        EXPECT_EQ(d.kodierung, utf8 ? codepage::Encoding::Utf8 : codepage::Encoding::Windows1252);
    }
}

// A Ctrl-Z ends the file also in a later chunk.
TEST(DicReader, CtrlZInALaterChunkEndsTheFile)
{
    std::string text = "[A]\t[B]\t[C]\r\n";
    std::size_t entries = 0;
    while (text.size() < 2 * dic::kReadChunk + 1000) {
        text += "W\xF6rter" + std::to_string(entries) + "\tw\r\n";
        ++entries;
    }
    TempFolder tmp;
    tmp.write("z.dic", text + "\x1A" + "danach\tnicht\r\n" + std::string(dic::kReadChunk, 'x'));
    Datenrec d;
    dic::dicladen(d, tmp.folder(), "z.dic");
    ASSERT_EQ(d.worte.size(), entries);
    EXPECT_EQ(d.worte.back(), wortrec("Wörter" + std::to_string(entries - 1), "w"));
}

TEST(DicReader, HelpTextExample)
{
    Datenrec d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, "beispiel.dic");
    EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(d.sprachbez1, "[Deutsch]");
    EXPECT_EQ(d.sprachbez2, "[Englisch]");
    EXPECT_EQ(d.worte, (Wortliste{{"hallo", "hello", "Begrüßung", ""},
                                             {"aufwiedersehen", "bye", "Verabschiedung", ""},
                                             {"Haus", "house", "Gebäude", ""}}));
    EXPECT_EQ(d.dicpfad, kFixtures + "beispiel.dic");
}

TEST(DicReader, Windows1252AndUtf8FilesReadAlike)
{
    const Wortliste expected = {{"Ärger", "anger", "Übel für Öl", "ärger.jpg"},
                                           {"Straße", "street", "€ 5 – „Preis“", ""}};
    for (const auto &[name, encoding] : {std::pair{"umlaute-1252.dic", codepage::Encoding::Windows1252},
                                         std::pair{"umlaute-utf8.dic", codepage::Encoding::Utf8}}) {
        SCOPED_TRACE(name);
        Datenrec d;
        EXPECT_EQ(dic::dicladen(d, kFixtures, name).result, dic::LoadResult::Loaded);
        EXPECT_EQ(d.sprachbez2, "[Wörter]");
        EXPECT_EQ(d.worte, expected);
        EXPECT_EQ(d.kodierung, encoding);
    }
}

// A file is Windows-1252 as soon as one byte cannot be UTF-8, however late
// it comes: what was read before it, the header too, is decoded the same.
TEST(DicReader, ByteThatCannotBeUtf8_DecodesWhatWasReadBefore)
{
    TempFolder tmp;
    // "[Bär]" and "Bär" in UTF-8, then a Windows-1252 "ä" at the very end.
    tmp.write("spaet.dic", "[A]\t[B\xC3\xA4r]\t[C]\r\nB\xC3\xA4r\tbear\r\nHaus\thouse\r\nB\xE4r\tbear");
    for (const std::size_t chunk : {dic::kReadChunk, std::size_t{3}}) {
        SCOPED_TRACE(chunk);
        Datenrec d;
        EXPECT_EQ(dic::dicladen(d, tmp.folder(), "spaet.dic", {chunk, {}}).messages, Messages{});
        EXPECT_EQ(d.kodierung, codepage::Encoding::Windows1252);
        EXPECT_EQ(d.sprachbez2, "[BÃ¤r]");
        EXPECT_EQ(d.worte, (Wortliste{{"BÃ¤r", "bear"}, {"Haus", "house"}, {"Bär", "bear"}}));
    }
}

TEST(DicReader, LfOnlyAndCrOnlyFilesReadAsTheirLines)
{
    for (const char *name : {"lf-only.dic", "cr-only.dic"}) {
        SCOPED_TRACE(name);
        Datenrec d;
        EXPECT_EQ(dic::dicladen(d, kFixtures, name).result, dic::LoadResult::Loaded);
        EXPECT_EQ(d.sprachbez1, "[Deutsch]");
        EXPECT_EQ(d.worte, (Wortliste{{"Haus", "house", "", ""}, {"Baum", "tree", "", ""}}));
    }
}

TEST(DicReader, ByteOrderMarkRejectsHeaderAndKeepsLabels)
{
    Datenrec d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, "bom.dic");
    EXPECT_EQ(outcome.result, dic::LoadResult::HeaderRejected);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kHeaderRejected)}}));
    EXPECT_EQ(d.sprachbez1, "[vorher1]");
    EXPECT_TRUE(d.worte.empty());
    EXPECT_EQ(d.dicpfad, kFixtures + "bom.dic");
}

TEST(DicReader, BlankChoiceChangesNothing)
{
    Datenrec d = previouslyLoaded();
    d.dicpfad = "/alt/alt.dic";
    const dic::LoadOutcome outcome = dic::dicladen(d, kFixtures, " \t");
    EXPECT_EQ(outcome.result, dic::LoadResult::NoChoice);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(d.worte.size(), 1u);
    EXPECT_EQ(d.dicpfad, "/alt/alt.dic");
}

TEST(DicReader, FailuresWarnAndStillCountAsLoaded)
{
    TempFolder tmp;
    std::filesystem::create_directory(tmp.path("ordner.dic"));
    ASSERT_EQ(::mkfifo(tmp.path("rohr.dic").c_str(), 0600), 0);
    struct Case
    {
        const char *name;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"verschwunden.dic", readFailed("Datei nicht gefunden")},
        {"ordner.dic", readFailed("Dateizugriff verweigert")},
        {"rohr.dic", readFailed("Dateizugriff verweigert")}, // no writer to wait for
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Datenrec d = previouslyLoaded();
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), c.name);
        EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
        EXPECT_TRUE(outcome.readFailed);
        EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, c.warning}}));
        EXPECT_TRUE(d.worte.empty());
        EXPECT_EQ(d.sprachbez1, "[vorher1]");
        EXPECT_EQ(d.dicpfad, tmp.path(c.name));
        EXPECT_EQ(d.bildpfad, text::replaceAll(tmp.path(c.name), '.', '_'));
    }
}

// Whatever is appended to the file while it is read, the entries, labels
// and encoding are those of one reading of the file as it was read.
TEST(DicReader, FileAppendedWhileRead_IsReadConsistently)
{
    struct Case
    {
        const char *name;
        std::string last;     // the file's last line before the append
        std::string appended; // written after the second read
        codepage::Encoding encoding;
    };
    const std::vector<Case> cases = {
        {"ASCII, then UTF-8", "", "B\xC3\xA4r\tbear\r\n", codepage::Encoding::Utf8},
        {"Windows-1252, then UTF-8", "H\xE4us\thaus\r\n", "B\xC3\xA4r\tbear\r\n", codepage::Encoding::Windows1252},
        {"UTF-8, then Windows-1252", "H\xC3\xA4us\thaus\r\n", "B\xE4r\tbear\r\n", codepage::Encoding::Windows1252},
        {"a line completed", "Ba", "um\xC3\xA4\tbear\r\n", codepage::Encoding::Utf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        std::string start = "[A]\t[B]\t[C]\r\n";
        for (int i = 0; i < 100; ++i)
            start += "Haus\thouse\r\n";
        tmp.write("a.dic", start + c.last);
        int reads = 0;
        const dic::ReadPlan plan{256, [&] {
                                     if (++reads == 2)
                                         std::ofstream(tmp.path("a.dic"), std::ios::binary | std::ios::app)
                                             << c.appended;
                                 }};
        Datenrec whileAppended;
        EXPECT_EQ(dic::dicladen(whileAppended, tmp.folder(), "a.dic", plan).messages, Messages{});
        ASSERT_EQ(tmp.read("a.dic"), start + c.last + c.appended);
        Datenrec after;
        dic::dicladen(after, tmp.folder(), "a.dic");
        EXPECT_EQ(whileAppended.worte, after.worte);
        EXPECT_EQ(whileAppended.kodierung, c.encoding);
        EXPECT_EQ(after.kodierung, c.encoding);
        ASSERT_FALSE(whileAppended.worte.empty());
        EXPECT_EQ(whileAppended.worte.back().s2, "bear");
    }
}

// Memory that runs out while reading is a read failure like any other: the
// entries read before it stay, in UTF-8, and the editor is not opened.
TEST(DicReader, OutOfMemoryWhileReading_WarnsAsAReadFailure)
{
    TempFolder tmp;
    std::string text = "[A]\t[B]\t[C]\r\n";
    for (int i = 0; i < 100; ++i)
        text += "W\xF6rter" + std::to_string(i) + "\tw\r\n";
    tmp.write("a.dic", text);
    int reads = 0;
    const dic::ReadPlan plan{64, [&] {
                                 if (++reads == 3)
                                     throw std::bad_alloc();
                             }};
    Datenrec d = previouslyLoaded();
    const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "a.dic", plan);
    EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
    EXPECT_TRUE(outcome.readFailed);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, readFailed("Zu wenig Arbeitsspeicher")}}));
    EXPECT_EQ(d.sprachbez1, "[A]");
    ASSERT_FALSE(d.worte.empty());
    EXPECT_LT(d.worte.size(), 100u);
    EXPECT_EQ(d.worte.front(), wortrec("Wörter0", "w"));
}

TEST(DicReader, TemplateLoadsWithEmptyLabelsAndNoEntries)
{
    TempFolder tmp;
    EXPECT_EQ(dic::createFromTemplate(tmp.path("neu.dic")), std::nullopt);
    EXPECT_EQ(tmp.read("neu.dic"), "[]\t[]\t[Beschreibung]\t[Bild]\t\r\n\r\n");
    Datenrec d = previouslyLoaded();
    EXPECT_EQ(dic::dicladen(d, tmp.folder(), "neu.dic").result, dic::LoadResult::Loaded);
    EXPECT_EQ(d.sprachbez1, "[]");
    EXPECT_EQ(d.sprachbez2, "[]");
    EXPECT_TRUE(d.worte.empty());

    EXPECT_EQ(dic::createFromTemplate(tmp.path("fehlt/neu.dic")), "Datei nicht gefunden");
}

} // namespace
