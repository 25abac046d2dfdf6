#include "DictionaryEditorFixture.h"

#include "JournalFile.h"
#include "JournalLine.h"

#include <QLabel>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace {

// 17.12.2026 in Berlin, at h:m:s.
journal::Instant berlin(int hour, int minute, int second, int dayOffset = 0)
{
    return (journal::dayOf(2026, 12, 17) + dayOffset) * 86'400 + hour * 3600 + minute * 60 + second - 3600;
}

} // namespace

// The learning day in the windows: "<n> fällig" counted again when 04:00
// passes, and a corrected term keeping its entry's box. In Berlin's time
// zone, with a clock the test moves.
class LearningDayTest : public EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (const char *old = std::getenv("TZ"))
            oldZone = old;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        journalClock = journal::Clock{[now = now] { return *now; }, journal::systemClock().utcOffset};
    }
    void TearDown() override
    {
        mainWindow.reset();
        if (oldZone)
            ::setenv("TZ", oldZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        EditorTest::TearDown();
    }

    void record(journal::Instant time, const char *s1, const char *s2)
    {
        const journal::Line line{time, dic::Direction::First, journal::Result::Right, s1, s2};
        ASSERT_EQ(
            journal::recordAnswer(toUtf8(folder.filePath(QStringLiteral("drei.lernstand"))), line, 3600), 0);
    }

    std::shared_ptr<journal::Instant> now = std::make_shared<journal::Instant>(0);
    std::optional<std::string> oldZone;
};

// Answered on the evening of the 17th, the entries are due on the learning
// day of the 18th, which begins at 04:00: at 03:59 nothing is due, and the
// count changes by itself once 04:00 has passed.
TEST_F(LearningDayTest, DueCount_ChangesAtFourInTheMorning)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    for (const auto &[s1, s2] : {std::pair{"Haus", "house"}, {"Baum", "tree"}, {"Tür", "door"}})
        record(berlin(20, 0, 0), s1, s2);
    *now = berlin(3, 59, 58, 1);
    start();
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(text("faellig"), QStringLiteral("0 fällig"));
    auto *dayChange = mainWindow->findChild<QTimer *>(QStringLiteral("tageswechsel"));
    ASSERT_NE(dayChange, nullptr);
    EXPECT_TRUE(dayChange->isActive());
    EXPECT_LE(dayChange->remainingTime(), 4000) << "at 04:00, a second late, not a day later";

    *now = berlin(4, 0, 2, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("faellig") == QStringLiteral("3 fällig"); }, 5000));
    EXPECT_TRUE(dayChange->isActive()) << "waiting for the next day";
}

// A typo corrected in the editor keeps the entry's history: the journal gets
// an "umbenannt" line after the save, and the entry stays in its box in
// both directions; an entry replaced by another word starts afresh.
TEST_F(LearningDayTest, EditorSave_RecordsACorrectionAndTheEntryKeepsItsBox)
{
    writeFile(QStringLiteral("drei.dic"), QStringLiteral("[Deutsch]\t[Englisch]\t[]\t\n\n"
                                                         "die übung\tthe exercise\t\t\n"
                                                         "Baum\ttree\t\t\n"));
    record(berlin(20, 0, 0), "die übung", "the exercise");
    record(berlin(20, 0, 1), "Baum", "tree");
    *now = berlin(21, 0, 0);
    start();
    edit(QStringLiteral("drei.dic"), [&](DictionaryEditor &e) {
        type(e, "s1_eingabe", QStringLiteral("die Übung"));
        press(e, "next");
        type(e, "s1_eingabe", QStringLiteral("Tisch"));
        type(e, "s2_eingabe", QStringLiteral("table"));
        press(e, "speichern");
    });
    const QByteArray journal = bytes(QStringLiteral("drei.lernstand"));
    EXPECT_TRUE(journal.endsWith(
        QStringLiteral("\tumbenannt\tdie übung\tthe exercise\tdie Übung\tthe exercise\n").toUtf8()))
        << journal.toStdString();
    EXPECT_EQ(journal.count("umbenannt"), 1) << "Baum became another word";
    const dic::Dictionary &saved = session->dictionary();
    ASSERT_EQ(saved.worte.size(), 2u);
    EXPECT_EQ(session->standing(saved.worte[0], dic::Direction::First).box, 1);
    EXPECT_EQ(session->standing(saved.worte[1], dic::Direction::First).box, 0);
}
