/*
 * Checks the journal on disk: its name beside the dictionary, the appending of answers and
 * corrections, and the reading back into a replay. Most tests write through recordAnswer or
 * recordRename, or put raw text into a temporary folder, and then compare the bytes of the file or
 * the box that comes out. Both the recording and the reading report failure as an error number,
 * with 0 for success. Damaged content is no failure: such lines are passed over and the rest still
 * counts.
 */
#include "JournalFile.h"

#include "AsPlainUser.h"
#include "BerlinTime.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/stat.h>

using namespace journal;

namespace {

const std::string kHeaderText(kHeader);

Line answer(const char *time, Result result, const char *s1 = "Haus", const char *s2 = "house")
{
    return {parseTime(time).value(), Direction::First, result, s1, s2};
}

class JournalFileTest : public BerlinTime
{
  protected:
    // Builds a fresh replay from the whole file on each call, so nothing carries over from an
    // earlier read in the same test. Callers preset the error to a value they don't expect, which
    // shows that readJournal sets it.
    Replay read(int &error) const
    {
        Replay replay(systemClock());
        error = readJournal(m_folder.path("Englisch.lernstand"), replay);
        return replay;
    }
    // Box 0 means that the replay has no answer for these terms in direction 1.
    int box(const Replay &replay, const char *s1 = "Haus") const
    {
        return replay.standing(s1, "house", Direction::First).box;
    }
    std::string path() const { return m_folder.path("Englisch.lernstand"); }

    TempFolder m_folder;
};

TEST(JournalPathTest, ReplacesTheDicEndingInAnyCase)
{
    EXPECT_EQ(journalPath("/home/a/Merkulon/Englisch.dic"), "/home/a/Merkulon/Englisch.lernstand");
    EXPECT_EQ(journalPath("/home/a/Merkulon/Englisch.DIC"), "/home/a/Merkulon/Englisch.lernstand");
    EXPECT_EQ(journalPath("/home/a/Merkulon/Englisch.Dic"), "/home/a/Merkulon/Englisch.lernstand");
    // Only the last ending is replaced; a name without one, as in the next case, gets the new
    // ending appended.
    EXPECT_EQ(journalPath("/m/Latein.dic.dic"), "/m/Latein.dic.lernstand");
    EXPECT_EQ(journalPath("/m/Liste"), "/m/Liste.lernstand");
}

TEST_F(JournalFileTest, NewJournalGetsTheHeaderThenOneLinePerAnswer)
{
    // The last argument is the offset in seconds to write the time with: 20:30:05 UTC and 3600
    // give 21:30:05+01:00.
    ASSERT_EQ(recordAnswer(path(), answer("2026-12-17T20:30:05Z", Result::Right), 3600), 0);
    ASSERT_EQ(recordAnswer(path(), answer("2026-12-17T20:31:00Z", Result::AlmostRight, "Baum", "tree"), 3600),
              0);
    EXPECT_EQ(m_folder.read("Englisch.lernstand"),
              kHeaderText + "2026-12-17T21:30:05+01:00\t1\trichtig\tHaus\thouse\n"
                            "2026-12-17T21:31:00+01:00\t1\tfast richtig\tBaum\ttree\n");
    int error = -1;
    const Replay replay = read(error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(box(replay), 1);
    EXPECT_EQ(replay.standing("Baum", "tree", Direction::First).box, 1);
}

TEST_F(JournalFileTest, EmptyJournalGetsTheHeader)
{
    // A file that exists but holds nothing is treated as a new journal, so the header must not
    // depend on the file being absent.
    m_folder.write("Englisch.lernstand", "");
    ASSERT_EQ(recordAnswer(path(), answer("2026-12-17T20:30:05Z", Result::Wrong), 3600), 0);
    EXPECT_EQ(m_folder.read("Englisch.lernstand"),
              kHeaderText + "2026-12-17T21:30:05+01:00\t1\tfalsch\tHaus\thouse\n");
}

TEST_F(JournalFileTest, TornLastLineIsNotRead_UntilTheNextRecordEndsIt)
{
    const std::string whole = "2026-12-10T10:00:00+01:00\t1\tfalsch\tHaus\thouse\n";
    const std::string torn = "2026-12-11T10:00:00+01:00\t1\trichtig\tHaus\thouse"; // its LF never came
    m_folder.write("Englisch.lernstand", kHeaderText + whole + torn);
    int error = -1;
    // Only the mistake of the 10th counts, hence box 1. Were the torn line read, its right answer
    // on the 11th, the due day, would give box 2.
    EXPECT_EQ(box(read(error)), 1);
    EXPECT_EQ(error, 0);

    ASSERT_EQ(recordAnswer(path(), answer("2026-12-13T09:00:00Z", Result::Right), 3600), 0);
    // The LF is written before the new record. Without it the two would run together into one line
    // of nine fields, and both answers would be lost.
    EXPECT_EQ(m_folder.read("Englisch.lernstand"),
              kHeaderText + whole + torn + "\n2026-12-13T10:00:00+01:00\t1\trichtig\tHaus\thouse\n");
    // Now the cut piece is a line of its own, and it happens to parse.
    EXPECT_EQ(box(read(error)), 3);
}

TEST_F(JournalFileTest, TornLineThatDoesNotParseIsPassedOver)
{
    // Once ended, the piece has three fields and is no answer, so the new record alone counts and
    // gives box 1.
    m_folder.write("Englisch.lernstand", kHeaderText + "2026-12-11T10:00:00+01:00\t1\tric");
    ASSERT_EQ(recordAnswer(path(), answer("2026-12-12T09:00:00Z", Result::Right), 3600), 0);
    int error = -1;
    EXPECT_EQ(box(read(error)), 1);
}

TEST_F(JournalFileTest, ReadsLinesEndedByCrLf_AndPassesOverLongAndBrokenOnes)
{
    std::string text = "[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]\r\n";
    // The CR must not stay on the last term: "house\r" would be another entry, leaving Haus/house
    // in box 1 and raising the entry count to 2.
    text += "2026-12-10T10:00:00+01:00\t1\trichtig\tHaus\thouse\r\n";
    // Three MiB without a line end, followed by a valid answer: the reader has to find the next
    // line again after skipping this one.
    text += std::string(3 << 20, 'x') + "\n"; // longer than any answer, kept nowhere
    text += "2026-12-11T10:00:00+01:00\t1\trichtig\tHaus\thouse\n";
    text += "2026-12-12T10:00:00+01:00\t1\trichtig\tHaus\tho\xE9use\n"; // not UTF-8
    text += "2026-12-12T10:00:00+01:00\t1\trichtig\tHaus\r\n";          // four fields
    m_folder.write("Englisch.lernstand", text);
    int error = -1;
    const Replay replay = read(error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(box(replay), 2);
    // The count catches what the box cannot: a broken line taken as an answer to slightly
    // different terms would start a second entry.
    EXPECT_EQ(replay.entryCount(), 1u);
}

// A correction is appended as an answer is, header first in a new journal,
// and read back: the history goes with the new terms.
TEST_F(JournalFileTest, CorrectionIsAppendedLikeAnAnswer_AndReadBack)
{
    const Rename rename{parseTime("2026-12-17T20:31:00Z").value(), "Haus", "house", "Haus", "home"};
    ASSERT_EQ(recordRename(path(), rename, 3600), 0);
    // The answer is 55 seconds older than the correction but stands after it in the file. It still
    // moves to Haus/home, because the replay goes by time and not by place.
    ASSERT_EQ(recordAnswer(path(), answer("2026-12-17T20:30:05Z", Result::Right), 3600), 0);
    EXPECT_EQ(m_folder.read("Englisch.lernstand"),
              kHeaderText + "2026-12-17T21:31:00+01:00\tumbenannt\tHaus\thouse\tHaus\thome\n"
                            "2026-12-17T21:30:05+01:00\t1\trichtig\tHaus\thouse\n");
    int error = -1;
    const Replay replay = read(error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(replay.standing("Haus", "home", Direction::First).box, 1);
    EXPECT_EQ(box(replay), 0);

    std::filesystem::remove(path());
    // With a folder under the journal's name the append fails, and the error number reaches the
    // caller.
    std::filesystem::create_directory(path());
    EXPECT_EQ(recordRename(path(), rename, 3600), EACCES);
}

TEST_F(JournalFileTest, MissingJournalIsNoJournal)
{
    // No file at all is the normal state before the first answer, so it reads as an empty replay
    // and not as an error.
    int error = -1;
    EXPECT_EQ(read(error).entryCount(), 0u);
    EXPECT_EQ(error, 0);
}

// A folder or a named pipe where the journal belongs is neither read (nor
// waited on) nor written, and stays what it is.
TEST_F(JournalFileTest, NotAPlainFileIsNeitherReadNorWritten)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        // Clears the folder left by the first round; on the first round there is nothing to
        // remove, which is no error.
        std::filesystem::remove_all(path());
        // Opening a pipe in the ordinary blocking way waits for the other end, so a reader that
        // did this would hang the test here.
        if (pipe)
            ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
        else
            std::filesystem::create_directory(path());
        int error = 0;
        EXPECT_EQ(read(error).entryCount(), 0u);
        EXPECT_NE(error, 0);
        EXPECT_NE(recordAnswer(path(), answer("2026-12-12T09:00:00Z", Result::Right), 3600), 0);
        EXPECT_EQ(std::filesystem::is_fifo(path()), pipe);
        EXPECT_EQ(std::filesystem::is_directory(path()), !pipe);
    }
}

TEST_F(JournalFileTest, ReadOnlyFolderGivesTheReasonAndLeavesNoFile)
{
    std::filesystem::permissions(m_folder.folder(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Another user must still be able to enter and list the folder, so that the missing write
    // permission is what stops the recording.
    std::filesystem::permissions(m_folder.folder(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // Root may write whatever the permission bits say, so the attempt is made through asPlainUser.
    // The lambda turns the error number into the warning text, which comes back as the result.
    const std::string result = asPlainUser([&] {
        const int e = recordAnswer(path(), answer("2026-12-12T09:00:00Z", Result::Right), 3600);
        return warningText(path(), e);
    });
    // Where the user cannot be changed the test proves nothing, so it is skipped and not failed.
    if (result == kNoUserChange)
        GTEST_SKIP() << result;
    EXPECT_EQ(result,
              "Der Lernstand kann nicht gespeichert werden: " + path() + "\n\rDateizugriff verweigert");
    EXPECT_FALSE(std::filesystem::exists(path()));
}

} // namespace
