#include "MainWindowFixture.h"

#include "JournalFile.h"
#include "Quiz.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

namespace {

const QString kHeader = QString::fromUtf8(journal::kHeader);

// The main window in Berlin's time zone at noon on 17 December 2026, with
// the dictionary "drei.dic" (Haus, Baum, Tür) in its folder.
class JournalWindowTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (const char *old = std::getenv("TZ"))
            m_oldTz = old;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        journalClock = journal::fixedClock(*journal::parseTime("2026-12-17T12:00:00+01:00"));
        writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    }
    void TearDown() override
    {
        if (m_oldTz)
            ::setenv("TZ", m_oldTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    void writeJournal(const QString &name, const QString &lines)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((kHeader + lines).toUtf8());
    }
    QString journal(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
    }

    bool running() const { return widget<QGroupBox>("gb_abfrage")->isVisible(); }
    const wortrec &asked() const
    {
        return session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())];
    }
    // Types the answer to the question shown in direction 1 (the term of
    // language 1) and presses Enter.
    void answer(bool right)
    {
        auto *antwort = widget<QLineEdit>("antwort");
        antwort->setText(right ? toQString(asked().s1) : QStringLiteral("falsch")); // "ü" is no key of QTest
        QTest::keyClick(antwort, Qt::Key_Return);
    }

  private:
    std::optional<std::string> m_oldTz;
};

// Haus was right yesterday (box 1: due today), Baum right twice (box 2: due
// tomorrow), Tür never answered (always due): a round of due entries asks
// Haus and Tür, records them, and then nothing is due until tomorrow.
TEST_F(JournalWindowTest, DueRound_AsksTheDueEntriesAndRecordsThem)
{
    writeJournal(QStringLiteral("drei.lernstand"),
                 QStringLiteral("2026-12-15T10:00:00+01:00\t1\trichtig\tBaum\ttree\n"
                                "2026-12-16T10:00:00+01:00\t1\trichtig\tHaus\thouse\n"
                                "2026-12-16T10:00:00+01:00\t1\tfast richtig\tBaum\ttree\n"));
    start();
    EXPECT_EQ(text("faellig"), QStringLiteral("- -"));
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(text("faellig"), QStringLiteral("2 fällig"));
    EXPECT_EQ(widget<QLabel>("faellig")->accessibleName(), QStringLiteral("fällig: 2"));
    click("abfr2");
    EXPECT_EQ(text("faellig"), QStringLiteral("3 fällig")); // nothing answered that way yet
    click("abfr1");
    EXPECT_EQ(text("faellig"), QStringLiteral("2 fällig"));

    click("nurfaellige");
    ASSERT_TRUE(widget<QCheckBox>("nurfaellige")->isChecked());
    click("starten");
    QStringList asks;
    while (running() && asks.size() < 5) {
        asks << toQString(asked().s1);
        answer(true);
    }
    asks.sort();
    EXPECT_EQ(asks, (QStringList{QStringLiteral("Haus"), QStringLiteral("Tür")}));
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTestFinished)});
    EXPECT_EQ(text("gc"), QStringLiteral("2"));
    EXPECT_EQ(text("faellig"), QStringLiteral("0 fällig"));
    const QStringList lines = journal(QStringLiteral("drei.lernstand")).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7); // header, three seeded, two new, and the empty rest after the last LF
    QStringList recorded{lines[4], lines[5]};
    recorded.sort();
    EXPECT_EQ(recorded, (QStringList{QStringLiteral("2026-12-17T12:00:00+01:00\t1\trichtig\tHaus\thouse"),
                                     QStringLiteral("2026-12-17T12:00:00+01:00\t1\trichtig\tTür\tdoor")}));

    click("starten");
    EXPECT_FALSE(running());
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")).last(),
              QStringLiteral("Heute ist nichts fällig. Der nächste Eintrag ist am 18.12.2026 fällig."));

    // The option is kept for the next start.
    EXPECT_EQ(QSettings(folder.filePath(QStringLiteral("Merkulon.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("Abfrage/NurFaellige"))
                  .toString(),
              QStringLiteral("true"));
    makeWindow();
    EXPECT_TRUE(widget<QCheckBox>("nurfaellige")->isChecked());
}

// With the option off, "starten" asks every entry as always; the final
// verdict is recorded: "Ich hatte recht" makes a wrong answer right, and a
// question left with "abbrechen" is not recorded.
TEST_F(JournalWindowTest, RecordsEveryAnswerWithItsFinalVerdict)
{
    start();
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(text("faellig"), QStringLiteral("3 fällig"));
    int solutions = 0;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (++solutions == 1)
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("ichhatterecht")),
                              Qt::LeftButton);
        return int(window.result());
    };
    click("starten");
    QStringList expected;
    for (const bool right : {false, false, true}) {
        const wortrec w = asked();
        const char *result = right || solutions == 0 ? "richtig" : "falsch";
        expected << QStringLiteral("2026-12-17T12:00:00+01:00\t1\t") + QString::fromLatin1(result) +
                        QLatin1Char('\t') + toQString(w.s1) + QLatin1Char('\t') + toQString(w.s2);
        answer(right);
    }
    EXPECT_FALSE(running());
    EXPECT_EQ(journal(QStringLiteral("drei.lernstand")),
              kHeader + expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(text("faellig"), QStringLiteral("0 fällig")); // all three in box 1, due tomorrow
    click("starten");
    ASSERT_TRUE(running());
    click("abbrechen");
    EXPECT_EQ(journal(QStringLiteral("drei.lernstand")).count(QLatin1Char('\n')), 4);
}

// A journal that cannot be written (here a link into a folder that does not
// exist) is reported at the first answer, once for the whole run whichever
// journal fails next (a folder named like a journal, met at loading), and
// the quiz goes on as without a journal.
TEST_F(JournalWindowTest, UnwritableJournal_WarnsOnceAndTheQuizGoesOn)
{
    const std::string dangling = toUtf8(folder.filePath(QStringLiteral("drei.lernstand")));
    std::filesystem::create_symlink(toUtf8(folder.filePath(QStringLiteral("fehlt/drei.lernstand"))),
                                    dangling);
    writeFile(QStringLiteral("zwei.dic"), QStringLiteral("[A]\t[B]\t[C]\n\neins\tone\nzwei\ttwo\n"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zwei.lernstand")));
    start();
    choose(QStringLiteral("drei.dic"));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty()); // nothing to read is no journal
    click("starten");
    answer(true);
    const QStringList warning{QStringLiteral("Der Lernstand kann nicht gespeichert werden: ") +
                              toQString(dangling) + QStringLiteral("\n\rDatei nicht gefunden")};
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), warning);
    answer(false);
    answer(true);
    EXPECT_FALSE(running());
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTestFinished)});
    EXPECT_EQ((QStringList{text("gc"), text("sc")}), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(text("faellig"), QStringLiteral("3 fällig"));

    choose(QStringLiteral("zwei.dic"));
    click("starten");
    answer(true);
    answer(true);
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), warning);
    EXPECT_TRUE(std::filesystem::is_directory(toUtf8(folder.filePath(QStringLiteral("zwei.lernstand")))));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
}

} // namespace
