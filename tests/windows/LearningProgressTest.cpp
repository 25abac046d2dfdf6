#include "MainWindowFixture.h"

#include "JournalFigures.h"
#include "JournalFile.h"
#include "LearningProgressWindow.h"

#include <QAbstractBarSeries>
#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

constexpr journal::Instant kDay = 24 * 60 * 60;

// What the window showed while it was open.
struct Shown
{
    QString title;
    QString caption;
    std::vector<int> boxBars;
    QStringList boxCategories;
    std::vector<int> dueBars;
    std::vector<int> rightBars;
    std::vector<int> wrongBars;
    QStringList dayCategories;
    // What the screen reader reads at each Tab stop, from the first figure
    // on, until Tab comes back to it.
    QStringList tabStops;
};

QString readAs(QWidget *widget)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    return read != nullptr ? read->text(QAccessible::Name) : QString();
}

QAbstractBarSeries *seriesOf(const QDialog &window, const char *chart)
{
    auto *view = window.findChild<QChartView *>(QString::fromLatin1(chart));
    EXPECT_NE(view, nullptr) << chart;
    if (view == nullptr || view->chart()->series().size() != 1)
        return nullptr;
    return qobject_cast<QAbstractBarSeries *>(view->chart()->series().constFirst());
}

std::vector<int> barsOf(const QDialog &window, const char *chart, int set)
{
    std::vector<int> bars;
    if (QAbstractBarSeries *series = seriesOf(window, chart); series != nullptr) {
        const QBarSet *values = series->barSets().at(set);
        for (int i = 0; i < values->count(); ++i)
            bars.push_back(static_cast<int>(values->at(i)));
    }
    return bars;
}

QStringList categoriesOf(const QDialog &window, const char *chart)
{
    auto *view = window.findChild<QChartView *>(QString::fromLatin1(chart));
    const QList<QAbstractAxis *> axes = view->chart()->axes(Qt::Horizontal);
    auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.constFirst());
    return axis != nullptr ? axis->categories() : QStringList();
}

Shown readWindow(QDialog &window)
{
    Shown shown;
    shown.title = window.windowTitle();
    shown.caption = window.findChild<QLabel *>(QStringLiteral("richtung"))->text();
    shown.boxBars = barsOf(window, "faecherdiagramm", 0);
    shown.boxCategories = categoriesOf(window, "faecherdiagramm");
    shown.dueBars = barsOf(window, "faelligdiagramm", 0);
    shown.rightBars = barsOf(window, "tagesdiagramm", 0);
    shown.wrongBars = barsOf(window, "tagesdiagramm", 1);
    shown.dayCategories = categoriesOf(window, "tagesdiagramm");
    QWidget *first = window.focusWidget();
    for (QWidget *stop = first; stop != nullptr && shown.tabStops.size() < 100;) {
        shown.tabStops << readAs(stop);
        QTest::keyClick(stop, Qt::Key_Tab);
        stop = window.focusWidget();
        if (stop == first)
            break;
    }
    return shown;
}

QString germanDate(journal::Day day)
{
    return toQString(journal::germanDate(day));
}

} // namespace

// The main window on a dictionary with a journal, "Lernstand" pressed, the
// window read while it is open.
class LearningProgressTest : public MainWindowTest
{
  protected:
    // Noon on 17 December 2026 in UTC: 17.12.2026 in every time zone.
    journal::Instant now = journal::dayOf(2026, 12, 17) * kDay + 12 * 60 * 60;
    journal::Clock clock = journal::fixedClock(now);
    journal::Day today = journal::today(clock);

    // The main window runs on the fixed clock.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        journalClock = clock;
    }

    void writeJournal(const QString &dictionary, const std::vector<journal::Line> &lines)
    {
        std::string text(journal::kHeader);
        for (const journal::Line &line : lines)
            text += journal::formatLine(line, clock.utcOffset(line.time));
        QFile file(folder.filePath(dictionary.chopped(4) + QStringLiteral(".lernstand")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // An answer `daysAgo` days before now.
    journal::Line answer(int daysAgo, journal::Direction direction, journal::Result result, const char *s1,
                         const char *s2) const
    {
        return {now - daysAgo * kDay, direction, result, s1, s2};
    }

    // The replay of the journal as the core gives it, for comparison.
    journal::Replay replayOf(const QString &dictionary) const
    {
        journal::Replay replay(clock);
        journal::readJournal(toUtf8(folder.filePath(dictionary.chopped(4) + QStringLiteral(".lernstand"))),
                             replay);
        return replay;
    }

    // Presses "Lernstand" and reads the window while it is open, after
    // `alsoDo` has run, unless that closed it.
    Shown openLernstand(const std::function<void(QDialog &)> &alsoDo = {})
    {
        Shown shown;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            EXPECT_NE(qobject_cast<LearningProgressWindow *>(&window), nullptr);
            EXPECT_TRUE(window.isVisible());
            if (alsoDo)
                alsoDo(window);
            if (window.isVisible())
                shown = readWindow(window);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(widget<QPushButton>("lernstand"), Qt::LeftButton);
        EXPECT_TRUE(dialogs.modalHandlers.empty()) << "no window opened";
        return shown;
    }

    // The texts the window reads for the replay's figures, and its close button.
    QStringList textsOf(const journal::Replay &replay, journal::Direction direction) const
    {
        QStringList texts;
        const auto boxes = journal::entriesPerBox(replay, session->dictionary().worte, direction);
        for (std::size_t box = 0; box < boxes.size(); ++box)
            texts << (box == 0 ? QStringLiteral("neu") : QStringLiteral("Fach %1").arg(box)) +
                         QStringLiteral(": %1").arg(boxes[box]);
        const auto due = journal::dueThisWeek(replay, session->dictionary().worte, direction, today);
        texts << QStringLiteral("heute fällig: %1").arg(due[0]);
        for (std::size_t day = 1; day < due.size(); ++day)
            texts << QStringLiteral("fällig am %1: %2")
                         .arg(germanDate(today + static_cast<journal::Day>(day)))
                         .arg(due[day]);
        const auto days = journal::answersPerDay(replay, today, 30);
        for (auto day = days.rbegin(); day != days.rend(); ++day) {
            if (day->right + day->wrong > 0)
                texts << QStringLiteral("%1: %2 richtig, %3 falsch")
                             .arg(germanDate(day->day))
                             .arg(day->right)
                             .arg(day->wrong);
        }
        if (texts.size() == 6 + 8)
            texts << QStringLiteral("keine Antworten in den letzten 30 Tagen");
        return texts << QStringLiteral("schließen");
    }
};

// Both directions of a dictionary with a journal: the charts' bars and the
// texts read at every Tab stop are the replay's figures, and the caption
// names the direction as the main window does.
TEST_F(LearningProgressTest, SeededJournal_ChartsAndTextsShowTheReplay)
{
    using journal::Direction;
    using journal::Result;
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    writeJournal(QStringLiteral("drei.dic"),
                 {
                     answer(3, Direction::First, Result::Right, "Haus", "house"),
                     answer(2, Direction::First, Result::AlmostRight, "Haus", "house"),
                     answer(1, Direction::First, Result::Right, "Baum", "tree"),
                     answer(0, Direction::First, Result::Wrong, "Baum", "tree"),
                     answer(1, Direction::Second, Result::Right, "Tür", "door"),
                     answer(12, Direction::First, Result::Wrong, "Katze", "cat"), // no longer an entry
                 });
    start();
    choose(QStringLiteral("drei.dic"));
    const journal::Replay replay = replayOf(QStringLiteral("drei.dic"));

    struct Case
    {
        const char *direction;
        Direction shown;
        QString caption;
        std::vector<int> boxes;
        std::vector<int> due;
    };
    const Case cases[] = {
        // Haus in box 2, answered two days ago: due today, as the new Tür.
        // Baum in box 1, answered today: due tomorrow.
        {"abfr1",
         Direction::First,
         QStringLiteral("suche nach [Deutsch]"),
         {1, 1, 1, 0, 0, 0},
         {2, 1, 0, 0, 0, 0, 0, 0}},
        // Tür in box 1 since yesterday: due today, as both new ones.
        {"abfr2",
         Direction::Second,
         QStringLiteral("suche nach [Englisch]"),
         {2, 1, 0, 0, 0, 0},
         {3, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction);
        click(c.direction);
        const Shown shown = openLernstand();
        EXPECT_EQ(shown.title, QStringLiteral("Lernstand – drei.dic"));
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.boxCategories, (QStringList{QStringLiteral("neu"), QStringLiteral("Fach 1"),
                                                    QStringLiteral("Fach 2"), QStringLiteral("Fach 3"),
                                                    QStringLiteral("Fach 4"), QStringLiteral("Fach 5")}));
        EXPECT_EQ(shown.boxBars, c.boxes);
        const auto boxes = journal::entriesPerBox(replay, session->dictionary().worte, c.shown);
        EXPECT_EQ(shown.boxBars, std::vector<int>(boxes.begin(), boxes.end()));
        EXPECT_EQ(shown.dueBars, c.due);
        const auto due = journal::dueThisWeek(replay, session->dictionary().worte, c.shown, today);
        EXPECT_EQ(shown.dueBars, std::vector<int>(due.begin(), due.end()));

        // Both directions' answers, every day of the last 30, today last.
        ASSERT_EQ(shown.rightBars.size(), 30U);
        ASSERT_EQ(shown.wrongBars.size(), 30U);
        ASSERT_EQ(shown.dayCategories.size(), 30);
        const auto days = journal::answersPerDay(replay, today, 30);
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(shown.rightBars[i], days[i].right) << i;
            EXPECT_EQ(shown.wrongBars[i], days[i].wrong) << i;
        }
        EXPECT_EQ(shown.rightBars[29], 0);
        EXPECT_EQ(shown.wrongBars[29], 1);
        EXPECT_EQ(shown.rightBars[28], 2);
        EXPECT_EQ(shown.wrongBars[17], 1);
        EXPECT_EQ(shown.dayCategories.constLast(), QStringLiteral("17.12."));

        EXPECT_EQ(shown.tabStops, textsOf(replay, c.shown));
        EXPECT_TRUE(shown.tabStops.contains(QStringLiteral("17.12.2026: 0 richtig, 1 falsch")));
        EXPECT_TRUE(shown.tabStops.contains(QStringLiteral("16.12.2026: 2 richtig, 0 falsch")));
        EXPECT_TRUE(shown.tabStops.contains(QStringLiteral("05.12.2026: 0 richtig, 1 falsch")));
        EXPECT_TRUE(shown.tabStops.contains(QStringLiteral("fällig am 18.12.2026: %1").arg(c.due[1])));
        EXPECT_TRUE(shown.tabStops.contains(QStringLiteral("fällig am 24.12.2026: 0")));
        EXPECT_EQ(shown.dayCategories.constFirst(), QStringLiteral("18.11."));
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// "Lernstand" can be pressed while a dictionary is loaded, not before, and
// not after a file that could not be loaded.
TEST_F(LearningProgressTest, Button_EnabledExactlyWhileADictionaryIsLoaded)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    writeFile(QStringLiteral("kaputt.dic"), QStringLiteral("Deutsch\tEnglisch\nHaus\thouse\n"));
    start();
    auto *lernstand = widget<QPushButton>("lernstand");
    EXPECT_FALSE(lernstand->isEnabled());
    choose(QStringLiteral("drei.dic"));
    EXPECT_TRUE(lernstand->isEnabled());
    choose(QStringLiteral("kaputt.dic"));
    EXPECT_FALSE(lernstand->isEnabled());
    choose(QStringLiteral("drei.dic"));
    EXPECT_TRUE(lernstand->isEnabled());
}

// Without a usable journal every entry is new and nothing was answered; a
// journal that is no plain file says so, one without a journal does not.
// An empty dictionary shows zeros.
TEST_F(LearningProgressTest, NoOrUnusableJournalOrNoEntries_ShowEveryEntryNew)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    writeFile(QStringLiteral("ordner.dic"), kDreiEintraege);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ordner.lernstand")));
    writeFile(QStringLiteral("leer.dic"), QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\n"));
    start();
    struct Case
    {
        QString dictionary;
        int entries;
        int warnings;
    };
    for (const Case &c : {Case{QStringLiteral("drei.dic"), 3, 0}, Case{QStringLiteral("ordner.dic"), 3, 1},
                          Case{QStringLiteral("leer.dic"), 0, 0}}) {
        SCOPED_TRACE(c.dictionary.toStdString());
        dialogs.shown.clear();
        choose(c.dictionary);
        const Shown shown = openLernstand();
        EXPECT_EQ(shown.boxBars, (std::vector<int>{c.entries, 0, 0, 0, 0, 0}));
        EXPECT_EQ(shown.dueBars, (std::vector<int>{c.entries, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(shown.rightBars, std::vector<int>(30, 0));
        EXPECT_EQ(shown.wrongBars, std::vector<int>(30, 0));
        ASSERT_GE(shown.tabStops.size(), 15);
        EXPECT_EQ(shown.tabStops.at(0), QStringLiteral("neu: %1").arg(c.entries));
        EXPECT_EQ(shown.tabStops.at(5), QStringLiteral("Fach 5: 0"));
        EXPECT_EQ(shown.tabStops.at(6), QStringLiteral("heute fällig: %1").arg(c.entries));
        EXPECT_EQ(shown.tabStops.at(7), QStringLiteral("fällig am %1: 0").arg(germanDate(today + 1)));
        EXPECT_EQ(shown.tabStops.at(14), QStringLiteral("keine Antworten in den letzten 30 Tagen"));
        const QStringList warnings = dialogs.texts(QStringLiteral("warning"));
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings > 0) {
            EXPECT_TRUE(warnings.constFirst().startsWith(
                QStringLiteral("Der Lernstand kann nicht gespeichert werden: ")));
        }
    }
}

// Escape and the close box close the window.
TEST_F(LearningProgressTest, Window_ClosesWithEscapeAndCloseBox)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("drei.dic"));
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); },
        [](QDialog &window) { window.close(); },
        [](QDialog &window) { QTest::keyClick(window.focusWidget(), Qt::Key_Space); },
    };
    for (const auto &way : ways) {
        bool closed = false;
        openLernstand([&](QDialog &window) {
            window.findChild<QPushButton *>(QStringLiteral("schliessen"))->setFocus();
            way(window);
            closed = !window.isVisible();
        });
        EXPECT_TRUE(closed);
    }
}

// The window with a month of answers, four-digit counts every day, at the usual
// scale and (a ctest entry of its own) at QT_SCALE_FACTOR=2: no text is cut
// off. With MERKULON_SCREENSHOTS set, the window is saved there as
// learning-progress.png, the README's picture.
TEST_F(LearningProgressTest, Layout_CutsNoTextOff)
{
    using journal::Direction;
    using journal::Result;
    QString dictionary = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\n");
    for (int entry = 0; entry < 240; ++entry)
        dictionary += QStringLiteral("Wort %1\tword %1\t\n").arg(entry);
    // Four-digit counts on every day of the month. The first 180 entries are
    // answered in turn, each wrong now and then, some more often than others;
    // the last 60 stay new.
    std::vector<journal::Line> lines;
    for (int daysAgo = 29; daysAgo >= 0; --daysAgo) {
        const int answers = 1000 + daysAgo * 131 % 400;
        for (int k = 0; k < answers; ++k) {
            const int entry = (k + daysAgo * 7) % 180;
            const int everyNth = entry % 7 + 2;
            const Result result =
                entry % 7 != 6 && (k / 180 + daysAgo) % everyNth == 0 ? Result::Wrong : Result::Right;
            lines.push_back({now - daysAgo * kDay - (answers - k), Direction::First, result,
                             "Wort " + std::to_string(entry), "word " + std::to_string(entry)});
        }
    }
    writeFile(QStringLiteral("Englisch.dic"), dictionary);
    writeJournal(QStringLiteral("Englisch.dic"), lines);
    start();
    choose(QStringLiteral("Englisch.dic"));
    openLernstand([&](QDialog &window) {
        QTest::qWait(50); // the charts lay themselves out on their first paint
        for (auto *label : window.findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_LE(label->sizeHint().height(), label->height());
            EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 1);
        }
        for (auto *box : window.findChildren<QGroupBox *>()) {
            SCOPED_TRACE(box->title().toStdString());
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
        }
        auto *schliessen = window.findChild<QPushButton *>(QStringLiteral("schliessen"));
        EXPECT_LE(schliessen->sizeHint().width(), schliessen->width());
        EXPECT_LE(window.width(), 800);
        const QPixmap picture = window.grab();
        EXPECT_FALSE(picture.isNull());
        if (const QString shots = qEnvironmentVariable("MERKULON_SCREENSHOTS"); !shots.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(shots).filePath(QStringLiteral("learning-progress.png"))));
        }
    });
}
