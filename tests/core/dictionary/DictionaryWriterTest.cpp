/*
 * Saves dictionaries into temporary folders and checks the bytes on disk, the messages reported
 * and the files left over. Most tests build a dictionary with dictionaryIn, save it through
 * saveInPlace and compare w.dic, dic.bak and the folder listing; some load the file again with
 * dicladen to compare the entries. Failures are provoked by a file size limit, a small mounted
 * file system, a killed child process, permission bits and unusable paths. The size limit and
 * signal handling belong to the whole process, so they are either put back after the save or
 * changed in a child only.
 */
#include "AsPlainUser.h"
#include "DictionaryAt.h"
#include "DictionaryFile.h"
#include "TempFolder.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Header for the languages of dictionaryIn, then an empty line. Each column ends in a tab, the
// last one included. It is plain ASCII, so its bytes are the same in UTF-8.
const std::string kHeader1252 = "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n";

// Expected text of a failed save: the prefix kReadFailed, then the description of the system
// error.
std::string saveFailed(const char *description)
{
    return std::string(dic::kReadFailed) + description;
}

// Saves d to its own file, as the editor does.
dic::SaveOutcome saveInPlace(const DictionaryAt &d, const std::string &programFolder)
{
    return dic::save2file(d, d.dicpfad, programFolder);
}

// Only sets the path, nothing is created on disk. All four entries have both terms, and their
// characters all have a Windows-1252 byte, even € and the quotation marks, so the file can be
// written in that encoding.
DictionaryAt dictionaryIn(const TempFolder &tmp, const char *name = "w.dic")
{
    DictionaryAt d;
    d.dicpfad = dic::locationOf(tmp.folder(), name).dicpfad;
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Englisch]";
    d.worte = {{"Haus", "house", "Gebäude", ""},
               {"Baum", "tree", "Pflanze", "baum.jpg"},
               {"aufwiedersehen", "bye", "", ""},
               {"Straße mit Ü", "street", "€ – „x“", "straße.bmp"}};
    return d;
}

// A dictionary whose text takes far more than the file size limits below.
DictionaryAt largeDictionaryIn(const TempFolder &tmp)
{
    DictionaryAt d = dictionaryIn(tmp);
    // One line takes 39 bytes with its tabs and line end, so 2000 of them make 78,000 bytes: more
    // than the 4096 of the size limit and more than a file system of 64 KiB.
    d.worte.assign(2000, {"Wort", "word", "eine Beschreibung", "bild.jpg"});
    return d;
}

// Runs save with a limit on the size of files written: beyond it writing
// fails with EFBIG, as on a full disk with ENOSPC.
dic::SaveOutcome saveWithFileSizeLimit(const DictionaryAt &d, const TempFolder &tmp, rlim_t limit)
{
    struct rlimit old
    {
    };
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Past the limit the kernel sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns EFBIG and the save can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Nothing may return between lowering and restoring the limit, or later tests would run with
    // it.
    dic::SaveOutcome outcome = saveInPlace(d, tmp.folder());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return outcome;
}

// Files left behind in the folder besides the expected ones.
std::vector<std::string> filesIn(const TempFolder &tmp)
{
    std::vector<std::string> names;
    // Names starting with a dot and subfolders are listed too, but the content of subfolders is
    // not. Forgotten temporary files therefore show up in the comparisons.
    for (const auto &entry : fs::directory_iterator(tmp.folder()))
        names.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified, so the names are sorted to be comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DicWriter, WritesTheFormatAndReadsBackTheSame)
{
    TempFolder tmp;
    const DictionaryAt d = dictionaryIn(tmp);
    const dic::SaveOutcome outcome = saveInPlace(d, tmp.folder());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kBackupFailed)}}))
        << "there was no file to back up";
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows:
    // the e of "Straße" would otherwise become part of the number.
    EXPECT_EQ(tmp.read("w.dic"), kHeader1252 + "Haus\thouse\tGeb\xE4ude\t\t\r\n"
                                               "Baum\ttree\tPflanze\tbaum.jpg\t\r\n"
                                               "aufwiedersehen\tbye\t\t\t\r\n"
                                               "Stra\xDF"
                                               "e mit \xDC\tstreet\t\x80 \x96 \x84x\x93\tstra\xDF"
                                               "e.bmp\t\r\n");

    DictionaryAt back;
    EXPECT_EQ(dic::dicladen(back, tmp.folder(), "w.dic").result, dic::LoadResult::Loaded);
    EXPECT_EQ(back.sprachbez1, d.sprachbez1);
    EXPECT_EQ(back.sprachbez2, d.sprachbez2);
    EXPECT_EQ(back.worte, d.worte);
    EXPECT_EQ(back.kodierung, dic::Encoding::Windows1252);
}

TEST(DicWriter, BacksUpTheOldFileFirst)
{
    TempFolder tmp;
    tmp.write("w.dic", "alter Inhalt");
    tmp.write("dic.bak", "noch älter");
    const dic::SaveOutcome outcome = saveInPlace(dictionaryIn(tmp), tmp.folder());
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.messages.empty());
    // Only one generation is kept: the text of w.dic before the save replaces what dic.bak held.
    EXPECT_EQ(tmp.read("dic.bak"), "alter Inhalt");
    EXPECT_EQ(tmp.read("w.dic").substr(0, kHeader1252.size()), kHeader1252);
}

TEST(DicWriter, FailedBackupWarnsAndSavesAnyway)
{
    TempFolder tmp;
    tmp.write("w.dic", "alter Inhalt");
    // A file cannot be renamed over a folder or written into it, not even by root, so the backup
    // fails whoever runs the test.
    fs::create_directory(tmp.path("dic.bak"));
    const dic::SaveOutcome outcome = saveInPlace(dictionaryIn(tmp), tmp.folder());
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kBackupFailed)}}));
    EXPECT_NE(tmp.read("w.dic"), "alter Inhalt");
}

TEST(DicWriter, KeepsTheEncodingUnlessACharacterNeedsUtf8)
{
    struct Case
    {
        const char *name;
        dic::Encoding loadedAs;
        std::string s1;
        std::string bytes; // the entry's s1 as written
        // What the reader finds in the saved file. Plain ASCII has the same bytes in both
        // encodings and is reported as Windows-1252, even if the dictionary was held as UTF-8.
        dic::Encoding writtenAs;
    };
    // In the fourth case Ã and ¤ would be the bytes C3 A4 in Windows-1252, which is also the UTF-8
    // form of ä. As UTF-8 the two characters become C3 83 C2 A4 and are read back as they were.
    const std::vector<Case> cases = {
        {"Windows-1252 kept", dic::Encoding::Windows1252, "Bär", "B\xE4r", dic::Encoding::Windows1252},
        {"UTF-8 kept", dic::Encoding::Utf8, "Bär", "B\xC3\xA4r", dic::Encoding::Utf8},
        {"a character Windows-1252 lacks", dic::Encoding::Windows1252, "Bär Ā", "B\xC3\xA4r \xC4\x80",
         dic::Encoding::Utf8},
        // These Windows-1252 bytes happen to be valid UTF-8, so the reader
        // would take the file for UTF-8 and read "ä": written as UTF-8.
        {"Windows-1252 bytes that look like UTF-8", dic::Encoding::Windows1252, "BÃ¤r", "B\xC3\x83\xC2\xA4r",
         dic::Encoding::Utf8},
        {"ASCII only", dic::Encoding::Utf8, "Bar", "Bar", dic::Encoding::Windows1252},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        DictionaryAt d;
        d.dicpfad = dic::locationOf(tmp.folder(), "k.dic").dicpfad;
        d.sprachbez1 = "[A]";
        d.sprachbez2 = "[B]";
        d.kodierung = c.loadedAs;
        d.worte = {{c.s1, "x", "", ""}};
        EXPECT_TRUE(saveInPlace(d, tmp.folder()).saved);
        EXPECT_EQ(tmp.read("k.dic"),
                  "[A]\t[B]\t[Beschreibung]\t[Bild]\t\r\n\r\n" + c.bytes + "\tx\t\t\t\r\n");
        DictionaryAt back;
        dic::dicladen(back, tmp.folder(), "k.dic");
        EXPECT_EQ(back.worte, d.worte);
        EXPECT_EQ(back.kodierung, c.writtenAs);
    }
}

// A character Windows-1252 lacks in the last entry of a dictionary larger
// than what is written at once: the file is written over as UTF-8, and
// nothing of the Windows-1252 bytes written before stays.
TEST(DicWriter, CharacterNeedingUtf8AtTheEndOfALargeDictionary_WholeFileInUtf8)
{
    TempFolder tmp;
    DictionaryAt d;
    d.dicpfad = dic::locationOf(tmp.folder(), "gross.dic").dicpfad;
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Polnisch]";
    d.kodierung = dic::Encoding::Windows1252;
    for (int i = 0; i < 20000; ++i)
        d.worte.push_back({"Bär " + std::to_string(i), "niedźwiedź", "ein großes Tier", ""});
    d.worte.push_back({"Lodz", "Łódź", "", ""});
    ASSERT_TRUE(saveInPlace(d, tmp.folder()).saved);
    // Compared with the whole text built in memory, so a single leftover byte before, between or
    // after the entries would show.
    EXPECT_EQ(tmp.read("gross.dic"), *dic::dictionaryBytes(d, dic::Encoding::Utf8));
    DictionaryAt back;
    dic::dicladen(back, tmp.folder(), "gross.dic");
    EXPECT_EQ(back.worte, d.worte);
    EXPECT_EQ(back.kodierung, dic::Encoding::Utf8);
}

TEST(DicWriter, KeepsLinesIntactAndPicturesInTheirColumn)
{
    TempFolder tmp;
    DictionaryAt d = dictionaryIn(tmp);
    // Tab, CR, LF and the control character 1A each become one space, so "Feld\r\nmit" turns into
    // "Feld  mit" with two. Entries lacking s1 or s2 are left out. An empty description before a
    // picture is written as a space, which keeps the picture in the fourth column.
    d.worte = {
        {"nur", "Bild", "", "bild.jpg"}, // empty description before a picture
        {"Tab\tim", "Feld\r\nmit", "Zeilen\rende\n", "ctrl\x1Az"},
        {"", "ohne s1", "", ""},
        {"ohne s2", "", "x", "y"},
        {"bleibt", "da", "", ""},
    };
    EXPECT_TRUE(saveInPlace(d, tmp.folder()).saved);
    EXPECT_EQ(tmp.read("w.dic"), kHeader1252 + "nur\tBild\t \tbild.jpg\t\r\n"
                                               "Tab im\tFeld  mit\tZeilen ende \tctrl z\t\r\n"
                                               "bleibt\tda\t\t\t\r\n");
    DictionaryAt back;
    dic::dicladen(back, tmp.folder(), "w.dic");
    // What comes back is the cleaned text, not the original: the space put in for the empty
    // description stays in the entry.
    EXPECT_EQ(back.worte, (Wortliste{{"nur", "Bild", " ", "bild.jpg"},
                                     {"Tab im", "Feld  mit", "Zeilen ende ", "ctrl z"},
                                     {"bleibt", "da", "", ""}}));
}

TEST(DicWriter, WithoutCompleteEntriesWritesOnlyTheHeader)
{
    TempFolder tmp;
    DictionaryAt d = dictionaryIn(tmp);
    // Both terms are needed for an entry to be written. The last one has a description and a
    // picture but no s1, and is dropped as well.
    d.worte = {{"", "", "", ""}, {"a", "", "", ""}, {"", "b", "c", "d"}};
    EXPECT_TRUE(saveInPlace(d, tmp.folder()).saved);
    EXPECT_EQ(tmp.read("w.dic"), kHeader1252);
}

TEST(DicWriter, KeepsPermissionBits)
{
    TempFolder tmp;
    // A fixed mode for new files could match at most one of these two, so passing both shows that
    // the mode is taken over from the old file.
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0604)}) {
        tmp.write("w.dic", "alt");
        fs::permissions(tmp.path("w.dic"), mode);
        EXPECT_TRUE(saveInPlace(dictionaryIn(tmp), tmp.folder()).saved);
        EXPECT_EQ(fs::status(tmp.path("w.dic")).permissions(), mode);
    }
}

// Failures that hold for root as well, where permission bits stop nothing.
TEST(DicWriter, FailedWriteKeepsTheOldFileAndReportsIt)
{
    TempFolder tmp;
    tmp.write("w.dic", "alter Inhalt");
    // A regular file that is used as a folder further down, in the path datei/w.dic.
    tmp.write("datei", "kein Ordner");
    // The old dictionary of 12 bytes fits into the limit, so its backup succeeds and only the
    // write of the new one fails. That is why a single warning is expected.
    const dic::SaveOutcome full = saveWithFileSizeLimit(largeDictionaryIn(tmp), tmp, 4096);

    EXPECT_FALSE(full.saved);
    EXPECT_EQ(full.messages, (Messages{{MessageKind::Warning, saveFailed("Zu wenig Speicherplatz")}}));
    EXPECT_EQ(tmp.read("w.dic"), "alter Inhalt");
    EXPECT_EQ(tmp.read("dic.bak"), "alter Inhalt");
    // Two hard links to one file would pass the content checks above just as well; equivalent
    // tells them apart from a real copy.
    EXPECT_FALSE(fs::equivalent(tmp.path("dic.bak"), tmp.path("w.dic")))
        << "the backup must not change when the dictionary is later edited in place";
    EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"datei", "dic.bak", "w.dic"}))
        << "no temporary file left";

    struct Case
    {
        const char *name;
        std::string path;
    };
    // The system reports these as ENOTDIR and ENAMETOOLONG, as 304 bytes exceed the usual 255 for
    // one name. Both are expected as the same text. No old file can be read at such a path, so the
    // backup warning comes first.
    const std::vector<Case> cases = {
        {"path through a regular file", tmp.path("datei/w.dic")},
        {"name too long", tmp.path(std::string(300, 'n') + ".dic")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryAt d = dictionaryIn(tmp);
        d.dicpfad = c.path;
        const dic::SaveOutcome outcome = saveInPlace(d, tmp.folder());
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kBackupFailed)},
                                              {MessageKind::Warning, saveFailed("Ungültiger Dateiname")}}));
        // The dic.bak listed here comes from the first save of this test.
        EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"datei", "dic.bak", "w.dic"}));
    }
}

// A disk too full for a copy of the old dictionary keeps the old backup as
// it was, and the save goes on; with no room for the new dictionary either,
// both files stay byte for byte as they were.
TEST(DicWriter, FullDisk_KeepsDictionaryAndBackupAsTheyWere)
{
    // With over 8000 bytes its copy breaks the limit of 4096, while the four entries of
    // dictionaryIn need only a few hundred and fit.
    const std::string oldDictionary = kHeader1252 + std::string(8000, 'x') + "\t\xE4\r\n";
    const std::string oldBackup = "alte Sicherung";
    struct Case
    {
        const char *name;
        bool largeDictionary;
        bool saved;
        Messages messages;
    };
    const std::vector<Case> cases = {
        {"room for the new dictionary only",
         false,
         true,
         {{MessageKind::Warning, std::string(dic::kBackupFailed)}}},
        {"room for neither",
         true,
         false,
         {{MessageKind::Warning, std::string(dic::kBackupFailed)},
          {MessageKind::Warning, saveFailed("Zu wenig Speicherplatz")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.write("w.dic", oldDictionary);
        tmp.write("dic.bak", oldBackup);
        const DictionaryAt d = c.largeDictionary ? largeDictionaryIn(tmp) : dictionaryIn(tmp);
        // The limit holds during the save only, so the old files above could be written in full
        // before it.
        const dic::SaveOutcome outcome = saveWithFileSizeLimit(d, tmp, 4096);
        EXPECT_EQ(outcome.saved, c.saved);
        EXPECT_EQ(outcome.messages, c.messages);
        // A copy written straight into dic.bak would have cut off the old backup before failing.
        EXPECT_EQ(tmp.read("dic.bak"), oldBackup);
        // The 4 is the length of "Haus": the header and the start of the first entry are compared,
        // which shows that the new text is in place.
        if (c.saved)
            EXPECT_EQ(tmp.read("w.dic").substr(0, kHeader1252.size() + 4), kHeader1252 + "Haus");
        else
            EXPECT_EQ(tmp.read("w.dic"), oldDictionary);
        EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"dic.bak", "w.dic"})) << "no temporary file left";
    }
}

// The same on a real file system that holds the dictionary and its backup
// and has no room for a copy of either. Needs the right to mount one.
TEST(DicWriter, FullFileSystem_KeepsDictionaryAndBackupAsTheyWere)
{
    TempFolder tmp;
    // Mounted over the temporary folder itself, so that the dictionary, its backup and the
    // temporary files share the 64 KiB.
    if (::mount("tmpfs", tmp.folder().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no file system of 64 KiB can be mounted here: " << std::strerror(errno);
    // Created only once the mount has succeeded. It is declared after tmp and so destroyed before
    // it, also when an ASSERT leaves the test early. MNT_DETACH takes the file system out of the
    // tree even if something in it is still in use.
    struct Unmount
    {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{tmp.folder()};
    std::string oldDictionary = kHeader1252;
    // With pages of 4 KiB the text takes 11 of the 16 pages and the old backup one more. The 4
    // left hold 16 KiB, too little for a second copy of 43,000 bytes or for the 78,000 of the new
    // dictionary.
    while (oldDictionary.size() < 43'000)
        oldDictionary += "Haus\thouse\tGeb\xE4ude\t\t\r\n";
    const std::string oldBackup = "alte Sicherung";
    tmp.write("w.dic", oldDictionary);
    tmp.write("dic.bak", oldBackup);
    ASSERT_EQ(tmp.read("w.dic"), oldDictionary) << "the file system is smaller than it should be";

    const dic::SaveOutcome outcome = saveInPlace(largeDictionaryIn(tmp), tmp.folder());

    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.messages, (Messages{{MessageKind::Warning, std::string(dic::kBackupFailed)},
                                          {MessageKind::Warning, saveFailed("Zu wenig Speicherplatz")}}));
    EXPECT_EQ(tmp.read("w.dic"), oldDictionary);
    EXPECT_EQ(tmp.read("dic.bak"), oldBackup);
    EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"dic.bak", "w.dic"})) << "no temporary file left";
}

// A save killed half way leaves its temporary file behind, as large as what
// it had written; the next save in the folder removes it.
TEST(DicWriter, LeftoverOfAKilledSave_IsGoneAfterTheNextSave)
{
    TempFolder tmp;
    tmp.write("w.dic", "alter Inhalt");
    // Built before the fork, so that the child has nothing left to do but set its limits and save.
    const DictionaryAt large = largeDictionaryIn(tmp);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed by SIGXFSZ on the first write past the limit, without a core.
        struct rlimit none
        {
        };
        ::setrlimit(RLIMIT_CORE, &none);
        // If the signal were ignored, the write would fail with EFBIG and the save would tidy up
        // after itself instead of being killed.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Is not expected to return. If it does, _exit ends the child without running the
        // destructor of tmp or the rest of the tests, and the parent sees a normal exit instead of
        // the signal.
        saveInPlace(large, tmp.folder());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed";
    // The third file is the temporary one, next to w.dic and dic.bak. The backup of 12 bytes was
    // finished before the write that broke the limit.
    EXPECT_EQ(filesIn(tmp).size(), 3u) << "the killed save left no temporary file";
    // The new text goes to the temporary file first, so a kill in the middle does not touch the
    // dictionary.
    EXPECT_EQ(tmp.read("w.dic"), "alter Inhalt");

    EXPECT_TRUE(saveInPlace(dictionaryIn(tmp), tmp.folder()).saved);
    EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"dic.bak", "w.dic"}));
}

// A write-protected dictionary or backup is not replaced, as it could not be
// opened for writing either: the save or the backup fails and says so.
TEST(DicWriter, WriteProtectedFilesStayAsTheyAre)
{
    struct Case
    {
        const char *protectedFile;
        std::string outcome; // saved or not, then the messages
        bool dictionaryKept;
    };
    const Case cases[] = {
        {"w.dic", "not saved|" + saveFailed("Dateizugriff verweigert"), true},
        {"dic.bak", "saved|" + std::string(dic::kBackupFailed), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protectedFile);
        TempFolder tmp;
        // The plain user must be able to create files here. With these rights on the folder a
        // rename over a file of mode 0444 would succeed, so only a look at the mode of the file
        // itself keeps it.
        fs::permissions(tmp.folder(), fs::perms::all);
        const DictionaryAt d = dictionaryIn(tmp);
        // The result and the messages are joined into one string, such as "saved|" and the backup
        // warning, and are compared after the return to the test's own user.
        const std::string outcome = asPlainUser([&] {
            // The user's own files, one of them write-protected.
            tmp.write("w.dic", "alter Inhalt");
            tmp.write("dic.bak", "alte Sicherung");
            fs::permissions(tmp.path(c.protectedFile), fs::perms(0444));
            const dic::SaveOutcome o = saveInPlace(d, tmp.folder());
            std::string text = o.saved ? "saved" : "not saved";
            for (const Message &m : o.messages)
                text += "|" + m.text;
            return text;
        });
        if (outcome == kNoUserChange)
            GTEST_SKIP() << "no user whom permission bits bind";
        EXPECT_EQ(outcome, c.outcome);
        // The backup comes before the write. With w.dic protected, dic.bak already holds the
        // current text when the save is refused; with dic.bak protected, it keeps its old text and
        // the dictionary is replaced all the same.
        if (c.dictionaryKept) {
            EXPECT_EQ(tmp.read("w.dic"), "alter Inhalt");
            EXPECT_EQ(tmp.read("dic.bak"), "alter Inhalt");
            EXPECT_FALSE(fs::equivalent(tmp.path("dic.bak"), tmp.path("w.dic")));
        } else {
            EXPECT_EQ(tmp.read("w.dic").substr(0, kHeader1252.size()), kHeader1252);
            EXPECT_EQ(tmp.read("dic.bak"), "alte Sicherung");
        }
        EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"dic.bak", "w.dic"}));
    }
}

// A link named like the dictionary stays a link: the file it points at gets
// the new text, the backup a copy of the old one.
TEST(DicWriter, LinkNamedLikeTheDictionary_KeepsPointingAtItsFile)
{
    TempFolder tmp;
    fs::create_directory(tmp.path("echt"));
    tmp.write("echt/w.dic", "alter Inhalt");
    fs::permissions(tmp.path("echt/w.dic"), fs::perms(0640));
    // The target is relative and is resolved from the folder of the link, not from the working
    // directory.
    fs::create_symlink("echt/w.dic", tmp.path("w.dic"));

    const dic::SaveOutcome outcome = saveInPlace(dictionaryIn(tmp), tmp.folder());

    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.messages.empty());
    // A rename onto the name of the link would have left a regular file here and the old text in
    // echt/w.dic.
    EXPECT_TRUE(fs::is_symlink(tmp.path("w.dic")));
    EXPECT_EQ(fs::read_symlink(tmp.path("w.dic")), "echt/w.dic");
    EXPECT_EQ(tmp.read("echt/w.dic").substr(0, kHeader1252.size()), kHeader1252);
    EXPECT_EQ(fs::status(tmp.path("echt/w.dic")).permissions(), fs::perms(0640));
    EXPECT_EQ(tmp.read("dic.bak"), "alter Inhalt");
    EXPECT_FALSE(fs::is_symlink(tmp.path("dic.bak")));
    EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"dic.bak", "echt", "w.dic"}));
}

// Temporary files of saves whose process has ended are removed by the next
// save in the folder, and only those.
TEST(DicWriter, LeftoversOfEndedSaves_AreRemovedByTheNextSave)
{
    // This child exists only to supply the number of a process that has ended.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    // Until it is waited for, an ended child still holds its process number and would count as
    // existing.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string endedPid = std::to_string(ended);
    // Process 1 runs as long as the system does.
    const std::string runningPid = "1";

    struct Case
    {
        std::string name;
        bool removed;
    };
    // Removed are names with the dotted prefix, the number of an ended process and a dash, or with
    // exactly six characters after the prefix: x9Y8z7 goes, x9Y8z with five stays. A number
    // followed by a letter, an empty number or a missing first dot keeps the file, and so does the
    // number of a running process, the test's own included.
    const std::vector<Case> cases = {
        {".merkulon-" + endedPid + "-a1B2c3", true},
        {".merkulon-x9Y8z7", true}, // an earlier version's, without a process number
        {".merkulon-" + runningPid + "-a1B2c3", false},
        {".merkulon-" + std::to_string(::getpid()) + "-a1B2c3", false},
        {".merkulon-" + endedPid + "x-a1B2c3", false},
        {".merkulon--a1B2c3", false},
        {".merkulon-x9Y8z", false},
        {"merkulon-" + endedPid + "-a1B2c3", false},
        {".merkulon-" + endedPid + "-a1B2c3.dic", true}, // any name after the process number
    };
    TempFolder tmp;
    tmp.write("w.dic", "alter Inhalt");
    // The backup is not written below: the save itself creates it from w.dic.
    std::vector<std::string> kept = {"dic.bak", "w.dic"};
    for (const Case &c : cases) {
        tmp.write(c.name, "Rest");
        if (!c.removed)
            kept.push_back(c.name);
    }
    std::sort(kept.begin(), kept.end());

    EXPECT_TRUE(saveInPlace(dictionaryIn(tmp), tmp.folder()).saved);
    EXPECT_EQ(filesIn(tmp), kept);
}

// A new dictionary gets exactly the bytes a save would write, in a new file
// only: wherever something stands at its name, nothing changes.
TEST(NewDictionary, WritesWhatASaveWritesAndNeverReplaces)
{
    for (const dic::Encoding encoding : {dic::Encoding::Windows1252, dic::Encoding::Utf8}) {
        TempFolder tmp;
        DictionaryAt d = dictionaryIn(tmp);
        d.kodierung = encoding;
        // An empty optional means success; otherwise it holds the description of the error.
        EXPECT_EQ(dic::writeNewDictionary(d, tmp.path("neu.dic")), std::nullopt);
        EXPECT_TRUE(saveInPlace(d, tmp.folder()).saved);
        EXPECT_EQ(tmp.read("neu.dic"), tmp.read("w.dic"));
        EXPECT_EQ(fs::status(tmp.path("neu.dic")).permissions(), fs::status(tmp.path("w.dic")).permissions())
            << "the permission bits of a new file";
        // No dic.bak, as w.dic did not exist before the save. For the same reason both files are
        // new and their permission bits can be compared.
        EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"neu.dic", "w.dic"}));
    }

    TempFolder tmp;
    tmp.write("da.dic", "alter Inhalt");
    fs::create_symlink("da.dic", tmp.path("link.dic"));
    // The target does not exist. Opening the name for writing in the ordinary way would follow the
    // link and create nirgends.dic.
    fs::create_symlink("nirgends.dic", tmp.path("haengt.dic"));
    fs::create_directory(tmp.path("ordner.dic"));
    struct Case
    {
        const char *name;
        const char *failure;
    };
    // Anything at the name counts as existing: a file, a link whether or not its target exists,
    // and a folder. A missing parent folder is an error of its own and is not created.
    const std::vector<Case> cases = {
        {"da.dic", "E/A-Fehler 17"}, // EEXIST
        {"link.dic", "E/A-Fehler 17"},   {"haengt.dic", "E/A-Fehler 17"},
        {"ordner.dic", "E/A-Fehler 17"}, {"fehlt/neu.dic", "Datei nicht gefunden"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dic::writeNewDictionary(dictionaryIn(tmp), tmp.path(c.name)), c.failure);
    }
    EXPECT_EQ(tmp.read("da.dic"), "alter Inhalt");
    EXPECT_EQ(fs::read_symlink(tmp.path("link.dic")), "da.dic");
    EXPECT_EQ(fs::read_symlink(tmp.path("haengt.dic")), "nirgends.dic");
    // Neither nirgends.dic nor the folder fehlt has appeared.
    EXPECT_EQ(filesIn(tmp), (std::vector<std::string>{"da.dic", "haengt.dic", "link.dic", "ordner.dic"}));
}

} // namespace
