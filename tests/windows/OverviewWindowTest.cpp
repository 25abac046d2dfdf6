#include "OverviewWindow.h"
#include "DictionaryFolder.h"
#include "JournalFile.h"
#include "QtStrings.h"
#include "ScriptedDialogs.h"

#include <QAccessible>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using journal::Direction;
using journal::Result;

constexpr journal::Instant kDay = 24 * 60 * 60;
const std::string kHeaderLine = "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n";

QStringList rowTexts(const QTableView &table, int row, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        texts << table.model()->index(row, column).data(role).toString();
    return texts;
}

std::vector<QStringList> tableTexts(const QTableView &table)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        rows.push_back(rowTexts(table, row));
    return rows;
}

QStringList column(const QTableView &table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        texts << table.model()->index(row, column).data().toString();
    return texts;
}

QTableView *tableOf(QDialog &window)
{
    return window.findChild<QTableView *>(QStringLiteral("tabelle"));
}

// A program folder of the test's own with dictionaries and their journals,
// and the overview opened on it, read while it is open.
class OverviewWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string programFolder() const { return toUtf8(dir.path()) + "/"; }

    void writeDictionary(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(programFolder() + name, std::ios::binary) << bytes;
    }

    // Entries "Wort i"/"word i", i from 0.
    void writeWords(const std::string &name, int count) const
    {
        std::string text = kHeaderLine;
        for (int i = 0; i < count; ++i)
            text += "Wort " + std::to_string(i) + "\tword " + std::to_string(i) + "\t\t\t\r\n";
        writeDictionary(name, text);
    }

    void writeJournal(const std::string &dictionary, const std::vector<journal::Line> &lines) const
    {
        std::ofstream out(journal::journalPath(programFolder() + dictionary), std::ios::binary);
        out << journal::kHeader;
        for (const journal::Line &line : lines)
            out << journal::formatLine(line, clock.utcOffset(line.time));
    }

    journal::Line answer(int daysAgo, Direction direction, int word) const
    {
        return {now - daysAgo * kDay, direction, Result::Right, "Wort " + std::to_string(word),
                "word " + std::to_string(word)};
    }

    // The program folder's dictionaries, as the main window's list gives them.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> names = dic::listDictionaries(programFolder()).names;
        std::sort(names.begin(), names.end());
        return names;
    }

    // Opens the overview on the listed dictionaries; `whileOpen` runs once
    // every row is read, unless `atOnce`, when it runs as soon as the
    // window shows.
    std::optional<OverviewChoice> open(const std::function<void(QDialog &)> &whileOpen, bool atOnce = false)
    {
        QSignalSpy read(&window, &OverviewWindow::allRowsRead);
        dialogs.modalHandlers.push_back([&](QDialog &shown) {
            EXPECT_EQ(&shown, &window);
            EXPECT_TRUE(shown.isVisible());
            if (!atOnce) {
                EXPECT_TRUE(read.count() > 0 || read.wait(10000)) << "rows never read";
            }
            whileOpen(shown);
            return shown.result();
        });
        const auto choice = window.anzeigen(programFolder(), listed(), clock);
        EXPECT_TRUE(dialogs.modalHandlers.empty()) << "the window never opened";
        return choice;
    }

    // Five dictionaries, each with figures of its own.
    void writeLessons() const
    {
        // An entry answered 12 days ago one way, one 13 days ago the other
        // way, one never: all due both ways, practised last on 05.12.2026.
        writeWords("Lektion 01.dic", 3);
        writeJournal("Lektion 01.dic", {answer(13, Direction::Second, 1), answer(12, Direction::First, 0)});
        // Twelve entries, each answered one way a month ago.
        writeWords("Lektion 02.dic", 12);
        std::vector<journal::Line> month;
        for (int word = 0; word < 12; ++word)
            month.push_back(answer(30, Direction::First, word));
        writeJournal("Lektion 02.dic", month);
        // Both entries answered both ways today: nothing due.
        writeWords("Lektion 03.dic", 2);
        writeJournal("Lektion 03.dic", {answer(0, Direction::First, 0), answer(0, Direction::Second, 0),
                                        answer(0, Direction::First, 1), answer(0, Direction::Second, 1)});
        writeDictionary("kaputt.dic", "Deutsch\tEnglisch\r\nHaus\thouse\r\n");
        writeWords("ohne Lernstand.dic", 4);
    }

    QTemporaryDir dir;
    // Noon on 17 December 2026 in UTC: 17.12.2026 in every time zone.
    journal::Instant now = journal::dayOf(2026, 12, 17) * kDay + 12 * 60 * 60;
    journal::Clock clock = journal::fixedClock(now);
    ScriptedDialogs dialogs;
    OverviewWindow window{dialogs};
};

const QStringList kHeaders = {QStringLiteral("Wörterbuch"),
                              QStringLiteral("Einträge"),
                              QStringLiteral("neu"),
                              QStringLiteral("fällig Richtung 1"),
                              QStringLiteral("fällig Richtung 2"),
                              QStringLiteral("zuletzt geübt")};

QString readAs(QWidget *widget)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    return read != nullptr ? read->text(QAccessible::Name) : QString();
}

// Every dictionary in the list's order with its figures, "nicht lesbar" for
// one whose header is refused, the labels as tooltip and the last line over
// all rows; a screen reader reads the same. Nothing is written and no message
// shown. With MERKULON_SCREENSHOTS set, the window is saved there as
// overview.png, the README's picture.
TEST_F(OverviewWindowTest, ShowsEveryDictionarysFiguresAndTheLastLine)
{
    writeLessons();
    const QStringList before = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    const auto choice = open([&](QDialog &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Übersicht"));
        QTableView *table = tableOf(shown);
        ASSERT_NE(table, nullptr);
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers, kHeaders);
        const std::vector<QStringList> expected = {
            {QStringLiteral("Lektion 01.dic"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("3"),
             QStringLiteral("3"), QStringLiteral("05.12.2026")},
            {QStringLiteral("Lektion 02.dic"), QStringLiteral("12"), QStringLiteral("0"),
             QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("17.11.2026")},
            {QStringLiteral("Lektion 03.dic"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
             QStringLiteral("0"), QStringLiteral("17.12.2026")},
            {QStringLiteral("kaputt.dic"), QStringLiteral("nicht lesbar"), QString(), QString(), QString(),
             QString()},
            {QStringLiteral("ohne Lernstand.dic"), QStringLiteral("4"), QStringLiteral("4"),
             QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("- -")},
        };
        EXPECT_EQ(tableTexts(*table), expected);
        EXPECT_EQ(rowTexts(*table, 0, Qt::ToolTipRole),
                  QStringList(6, QStringLiteral("[Deutsch] – [Englisch]")));
        EXPECT_EQ(rowTexts(*table, 3, Qt::ToolTipRole).constFirst(), QString());

        auto *summe = shown.findChild<QLabel *>(QStringLiteral("summe"));
        EXPECT_EQ(summe->text(), QStringLiteral("Heute fällig: 38 Einträge in 3 Wörterbüchern"));
        EXPECT_EQ(readAs(summe), summe->text());

        // The screen reader reads the table by its name, its headers and cells.
        EXPECT_EQ(readAs(table), QStringLiteral("Wörterbücher"));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(table);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->tableInterface(), nullptr);
        for (int c = 0; c < kHeaders.size(); ++c)
            EXPECT_EQ(read->tableInterface()->columnDescription(c), kHeaders[c]);
        EXPECT_EQ(read->tableInterface()->cellAt(1, 5)->text(QAccessible::Name),
                  QStringLiteral("17.11.2026"));
        EXPECT_EQ(read->tableInterface()->cellAt(3, 1)->text(QAccessible::Name),
                  QStringLiteral("nicht lesbar"));

        // Tab goes from the table to "schließen" and back.
        EXPECT_EQ(shown.focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Tab);
        EXPECT_EQ(shown.focusWidget(), shown.findChild<QPushButton *>(QStringLiteral("schliessen")));
        QTest::keyClick(shown.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(shown.focusWidget(), table);

        const QPixmap picture = shown.grab();
        EXPECT_FALSE(picture.isNull());
        if (const QString shots = qEnvironmentVariable("MERKULON_SCREENSHOTS"); !shots.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(shots).filePath(QStringLiteral("overview.png"))));
        }
        QTest::keyClick(table, Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_FALSE(choice.has_value());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), before);
    EXPECT_TRUE(dialogs.shown.empty());
}

// How the window is left decides what it returns: a row by Enter or a
// double-click, direction 2 only from a cell of "fällig Richtung 2"; nothing
// by Escape or "schließen".
TEST_F(OverviewWindowTest, EnterOrDoubleClickChoosesTheRowAndItsDirection)
{
    enum class Way { Enter, DoubleClick, Escape, Schliessen };
    struct Case
    {
        const char *name;
        int row;
        int column;
        Way way;
        std::optional<OverviewChoice> expected;
    };
    const Case cases[] = {
        {"EnterOnDueSecond", 1, 4, Way::Enter, OverviewChoice{"Lektion 02.dic", Direction::Second}},
        {"EnterOnDueFirst", 1, 3, Way::Enter, OverviewChoice{"Lektion 02.dic", Direction::First}},
        {"EnterOnTheName", 4, 0, Way::Enter, OverviewChoice{"ohne Lernstand.dic", Direction::First}},
        {"DoubleClickOnDueSecond", 2, 4, Way::DoubleClick,
         OverviewChoice{"Lektion 03.dic", Direction::Second}},
        {"DoubleClickOnLastPractised", 0, 5, Way::DoubleClick,
         OverviewChoice{"Lektion 01.dic", Direction::First}},
        {"Escape", 1, 4, Way::Escape, std::nullopt},
        {"Schliessen", 1, 4, Way::Schliessen, std::nullopt},
    };
    writeLessons();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = open([&](QDialog &shown) {
            QTableView *table = tableOf(shown);
            const QModelIndex cell = table->model()->index(c.row, c.column);
            table->setCurrentIndex(cell);
            switch (c.way) {
            case Way::Enter:
                QTest::keyClick(table, Qt::Key_Return);
                break;
            case Way::DoubleClick: {
                const QPoint at = table->visualRect(cell).center();
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
                break;
            }
            case Way::Escape:
                QTest::keyClick(table, Qt::Key_Escape);
                break;
            case Way::Schliessen:
                QTest::mouseClick(shown.findChild<QPushButton *>(QStringLiteral("schliessen")),
                                  Qt::LeftButton);
                break;
            }
            EXPECT_FALSE(shown.isVisible());
        });
        EXPECT_EQ(choice, c.expected);
    }
}

// A click on a header sorts by its column: counts as numbers (2 before 12),
// days as days (17.11.2026 before 05.12.2026); a second click turns the order.
TEST_F(OverviewWindowTest, HeaderClickSortsNumbersAsNumbersAndDatesAsDates)
{
    writeLessons();
    const auto choice = open([&](QDialog &shown) {
        QTableView *table = tableOf(shown);
        QHeaderView *header = table->horizontalHeader();
        const auto clickHeader = [&](int section) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                       header->height() / 2));
        };
        clickHeader(1);
        EXPECT_EQ(column(*table, 1),
                  (QStringList{QStringLiteral("nicht lesbar"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("12")}));
        clickHeader(5);
        EXPECT_EQ(column(*table, 5).mid(2),
                  (QStringList{QStringLiteral("17.11.2026"), QStringLiteral("05.12.2026"),
                               QStringLiteral("17.12.2026")}));
        clickHeader(5);
        EXPECT_EQ(column(*table, 5).mid(0, 3),
                  (QStringList{QStringLiteral("17.12.2026"), QStringLiteral("05.12.2026"),
                               QStringLiteral("17.11.2026")}));
        // Chosen from a sorted table, a row is still that dictionary.
        table->setCurrentIndex(table->model()->index(0, 4));
        QTest::keyClick(table, Qt::Key_Enter);
    });
    EXPECT_EQ(choice, (OverviewChoice{"Lektion 03.dic", Direction::Second}));
}

// Closed at once on a folder of many dictionaries: the reading stops
// without reading the rest, nothing comes of the figures still under way,
// and the window goes away cleanly.
TEST_F(OverviewWindowTest, ClosedWhileReading_StopsTheReading)
{
    constexpr int kDictionaries = 200;
    std::vector<journal::Line> lines;
    for (int word = 0; word < 1000; ++word)
        lines.push_back(answer(word % 20, Direction::First, word));
    for (int i = 0; i < kDictionaries; ++i) {
        const std::string name = "Lektion " + std::to_string(1000 + i) + ".dic";
        writeWords(name, 1000);
        writeJournal(name, lines);
    }
    const auto choice = open(
        [&](QDialog &shown) {
            EXPECT_EQ(tableOf(shown)->model()->rowCount(), kDictionaries);
            QTest::keyClick(tableOf(shown), Qt::Key_Escape);
        },
        true);
    EXPECT_FALSE(choice.has_value());
    QTest::qWait(50); // what was sent before the close arrives meanwhile
    const QStringList entries = column(*tableOf(window), 1);
    EXPECT_LT(entries.count(QStringLiteral("1000")), kDictionaries);
    EXPECT_EQ(entries.count(QStringLiteral("1000")) + entries.count(QString()), kDictionaries);
}

} // namespace
