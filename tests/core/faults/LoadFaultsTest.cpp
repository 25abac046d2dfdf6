#include "FailingAllocations.h"
#include "FailingCalls.h"
#include "LoadedBefore.h"
#include "Windows1252.h"

#include "DictionaryFile.h"
#include "TempFolder.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

Messages readFailed(std::string_view description)
{
    return {{MessageKind::Warning, std::string(dic::kReadFailed) + std::string(description)}};
}

bool isPrefix(const Wortliste &part, const Wortliste &whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Windows-1252 entries, more than the first piece of a read holds.
std::string largeDictionary()
{
    std::string text = "[A]\t[B]\t[C]\r\n";
    for (int i = 0; text.size() < 600'000; ++i)
        text += "W\xF6rter" + std::to_string(i) + "\tw\r\n";
    return text;
}

// Each call of a load fails in turn: the load warns with the failure's
// description, keeps the entries read before it and still counts as loaded.
TEST(LoadFaults, EachCallFailing_WarnsAndKeepsWhatWasRead)
{
    TempFolder tmp;
    tmp.write("a.dic", largeDictionary());
    dic::Dictionary whole;
    ASSERT_EQ(dic::dicladen(whole, tmp.folder(), "a.dic").messages, Messages{});
    const std::map<std::string, std::string> descriptions = {
        {"open", "Zu viele geöffnete Dateien"},
        {"fstat", "Dateizugriff verweigert"}, // not known to be a plain file
        {"read", "E/A-Fehler 5"},
    };
    int readsFailed = 0;
    for (int failAt = 1;; ++failAt) {
        dic::Dictionary d = previouslyLoaded();
        failingcalls::start(failAt);
        const dic::LoadOutcome outcome = dic::dicladen(d, tmp.folder(), "a.dic");
        const std::vector<std::string> calls = failingcalls::stop();

        EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
        if (static_cast<int>(calls.size()) < failAt) {
            EXPECT_EQ(outcome.messages, Messages{});
            EXPECT_EQ(d.worte, whole.worte);
            break;
        }
        const std::string failed = calls[failAt - 1];
        SCOPED_TRACE("call " + std::to_string(failAt) + " fails: " + failed);
        EXPECT_TRUE(isPrefix(d.worte, whole.worte));
        if (failed == "close") {
            // The file was read to its end.
            EXPECT_EQ(outcome.messages, Messages{});
            EXPECT_EQ(d.worte.size(), whole.worte.size());
            continue;
        }
        EXPECT_TRUE(outcome.readFailed);
        ASSERT_EQ(descriptions.count(failed), 1u);
        EXPECT_EQ(outcome.messages, readFailed(descriptions.at(failed)));
        if (failed == "read" && ++readsFailed > 1) {
            EXPECT_FALSE(d.worte.empty()) << "a later read keeps the entries of the pieces before it";
        }
        EXPECT_EQ(d.sprachbez1, d.worte.empty() ? "[vorher1]" : "[A]");
    }
    EXPECT_GE(readsFailed, 3) << "the file is read in three pieces and its end";
}

// Whatever is appended to the file while it is read, the entries, labels
// and encoding are those of one reading of it: here the appended text is
// read, and the load agrees with a load after the append in everything.
TEST(LoadFaults, FileAppendedWhileRead_IsReadConsistently)
{
    struct Case
    {
        const char *name;
        std::string last;     // the file's last line before the append
        std::string appended; // written after the first read
        dic::Encoding encoding;
    };
    const std::vector<Case> cases = {
        {"ASCII, then UTF-8", "", "B\xC3\xA4r\tbear\r\n", dic::Encoding::Utf8},
        {"Windows-1252, then UTF-8", "H\xE4us\thaus\r\n", "B\xC3\xA4r\tbear\r\n", dic::Encoding::Windows1252},
        {"UTF-8, then Windows-1252", "H\xC3\xA4us\thaus\r\n", "B\xE4r\tbear\r\n", dic::Encoding::Windows1252},
        {"a line completed", "Ba", "um\xC3\xA4\tbear\r\n", dic::Encoding::Utf8},
    };
    std::string start = "[A]\t[B]\t[C]\r\n";
    while (start.size() < 300'000)
        start += "Haus\thouse\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.write("a.dic", start + c.last);
        failingcalls::afterRead([&](int read) {
            if (read == 1)
                std::ofstream(tmp.path("a.dic"), std::ios::binary | std::ios::app) << c.appended;
        });
        dic::Dictionary whileAppended;
        failingcalls::start(0);
        const dic::LoadOutcome outcome = dic::dicladen(whileAppended, tmp.folder(), "a.dic");
        failingcalls::stop();
        failingcalls::afterRead(nullptr);

        EXPECT_EQ(outcome.messages, Messages{});
        ASSERT_EQ(tmp.read("a.dic"), start + c.last + c.appended);
        dic::Dictionary after;
        dic::dicladen(after, tmp.folder(), "a.dic");
        EXPECT_EQ(whileAppended.worte, after.worte);
        EXPECT_EQ(whileAppended.kodierung, c.encoding);
        EXPECT_EQ(after.kodierung, c.encoding);
        ASSERT_FALSE(whileAppended.worte.empty());
        EXPECT_EQ(whileAppended.worte.back().s2, "bear");
    }
}

// Memory that runs out at any allocation of a load is a read failure like
// any other: the warning says so, the entries read before it stay, in UTF-8,
// and the labels are the file's or those held before. What was read is one
// reading of the lines read: where memory ran out before the line that shows
// a file to be Windows-1252, it is the UTF-8 reading of the lines before.
TEST(LoadFaults, OutOfMemoryAtEachAllocation_WarnsAndKeepsEntriesInUtf8)
{
    std::string utf8 = "[A]\t[Wörter]\t[C]\r\n";
    for (int i = 0; i < 40; ++i)
        utf8 += "Wörter " + std::to_string(i) + "\tw\teine längere Beschreibung\r\n";
    struct Case
    {
        const char *name;
        std::string bytes;
        dic::Encoding encoding;
        std::string before; // what the file holds before the line that shows its encoding
    };
    const std::vector<Case> cases = {
        {"UTF-8", utf8, dic::Encoding::Utf8, utf8},
        {"Windows-1252", *inWindows1252(utf8), dic::Encoding::Windows1252, ""},
        // All the entries before the last line are decoded at once.
        {"Windows-1252 shown by the last line", utf8 + "Ende\t\xE4", dic::Encoding::Windows1252, utf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.write("a.dic", c.bytes);
        tmp.write("davor.dic", c.before);
        dic::Dictionary whole = previouslyLoaded();
        ASSERT_EQ(dic::dicladen(whole, tmp.folder(), "a.dic").messages, Messages{});
        ASSERT_EQ(whole.kodierung, c.encoding);
        dic::Dictionary before = previouslyLoaded();
        ASSERT_EQ(dic::dicladen(before, tmp.folder(), "davor.dic").messages, Messages{});

        const std::string folder = tmp.folder();
        const std::string name = "a.dic";
        for (long failAt = 1;; ++failAt) {
            dic::Dictionary d = previouslyLoaded();
            failingallocations::start(failAt);
            const dic::LoadOutcome outcome = dic::dicladen(d, folder, name);
            const long allocations = failingallocations::stop();

            EXPECT_EQ(outcome.result, dic::LoadResult::Loaded);
            if (allocations < failAt) {
                EXPECT_EQ(outcome.messages, Messages{});
                EXPECT_EQ(d.worte, whole.worte);
                break;
            }
            SCOPED_TRACE("allocation " + std::to_string(failAt) + " of " + std::to_string(allocations) +
                         " fails");
            EXPECT_TRUE(outcome.readFailed);
            EXPECT_EQ(outcome.messages, readFailed("Zu wenig Arbeitsspeicher"));
            const dic::Dictionary &reading = d.kodierung == whole.kodierung ? whole : before;
            EXPECT_TRUE(isPrefix(d.worte, reading.worte));
            const bool labelsRead = d.sprachbez1 == reading.sprachbez1 && d.sprachbez2 == reading.sprachbez2;
            EXPECT_TRUE(labelsRead || (d.sprachbez1 == "[vorher1]" && d.sprachbez2 == "[vorher2]"));
            EXPECT_TRUE(labelsRead || d.worte.empty());
        }
    }
}

// The memory a load holds grows with what the file holds: 16 MiB of line
// ends and blanks hold no more than a piece of the file.
TEST(LoadFaults, LineEndsAndBlanks_HoldNoMemory)
{
    TempFolder tmp;
    {
        std::string block;
        while (block.size() < (1 << 20))
            block += "\r\n \t\r\r\n\n  \n\r";
        std::ofstream file(tmp.path("leer.dic"), std::ios::binary);
        file << "[A]\t[B]\t[C]";
        for (int i = 0; i < 16; ++i)
            file << block;
        file << "Haus\thouse";
    }
    const std::string folder = tmp.folder();
    const std::string name = "leer.dic";
    dic::Dictionary d;
    failingallocations::start(0);
    const dic::LoadOutcome outcome = dic::dicladen(d, folder, name);
    failingallocations::stop();
    EXPECT_EQ(outcome.messages, Messages{});
    EXPECT_EQ(d.worte, (Wortliste{{"Haus", "house"}}));
    EXPECT_LT(failingallocations::peakBytes(), 512u * 1024);
}

} // namespace
