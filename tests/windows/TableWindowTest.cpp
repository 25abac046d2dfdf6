/*
 * Tests the table window for dictionaries at two levels. The model tests apply edits, pastes,
 * sorts and searches to a DictionaryTableModel and compare the rows shown with the entries it
 * would save. The window tests write a dictionary into a temporary folder, load it and drive the
 * window from a scripted handler that runs while it is open. Saving there goes through a callback
 * that writes the real file, so the tests can compare file, backup and reported corrections with
 * what was typed. Both levels start from the same four entries, learning standings and fixed day.
 */
#include "TableWindow.h"
#include "DictionaryFile.h"
#include "DictionaryTableModel.h"
#include "JournalClock.h"
#include "QtStrings.h"
#include "ScriptedDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>

#include <sys/resource.h>

namespace {

// A fixed day keeps the due dates in the expected rows the same whenever the tests run.
const journal::Day kToday = journal::dayOf(2024, 3, 10);

// The entries differ on purpose: Apfel alone has a description, Äther alone a picture, and Straße
// and Äther carry letters that searching and sorting must fold. The tests address them by
// position, so a changed order here shifts the row numbers used below.
dic::Dictionary fourEntries()
{
    dic::Dictionary d;
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Englisch]";
    d.worte = {{"Apfel", "apple", "Obst", ""},
               {"Birne", "pear", "", ""},
               {"Straße", "street", "", ""},
               {"Äther", "ether", "", "luft.png"}};
    return d;
}

// Birne is in box 3 and due tomorrow, Straße in box 1 and due since
// yesterday; the others are new.
journal::Standing standingOf(const wortrec &entry)
{
    // The standing hangs on the first term alone. Changing the translation keeps Birne in box 3,
    // while renaming Straße to Weg makes it new again. Box 3 last dated 7 March is expected to be
    // due on 11.03.2024, four days later.
    if (entry.s1 == "Birne")
        return {3, kToday - 3};
    if (entry.s1 == "Straße")
        return {1, kToday - 2};
    return {};
}

// The rows shown, as "header: s1|s2|inf|pic|Fach|fällig am".
QStringList shownRows(const DictionaryTableModel &model)
{
    // Reads through the model's display and header roles in the order shown, so sorting and
    // searching affect the result. The empty input row at the end is included and appears as "*:
    // |||||".
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
        rows << model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString() + QStringLiteral(": ") +
                    cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The entries in file order, whatever the sort or search. Rows that lack a term are left out, so
// this list can be shorter than the rows shown.
Wortliste savedEntries(const DictionaryTableModel &model)
{
    return model.dictionaryToSave(nullptr).worte;
}

QModelIndex cell(const DictionaryTableModel &model, int row, int column)
{
    return model.index(row, column);
}

// One row of the table test below: act changes a fresh model, shown is what the table then
// displays, and saved is what would go to the file. The two differ when a row is marked "!",
// sorted or hidden by a search.
struct ModelCase
{
    const char *name;
    std::function<void(DictionaryTableModel &)> act;
    QStringList shown;
    Wortliste saved;
};

// Each change, then the whole of it undone and redone: the undo stack takes
// the table back to the file and forward to the same rows again.
TEST(DictionaryTableModel, ChangesShowAreSavedAndUndoAndRedoAsSteps)
{
    const Wortliste original = fourEntries().worte;
    const ModelCase cases[] = {
        {"a cell typed",
         [](DictionaryTableModel &m) {
             // Tab and line break separate fields and entries in the file, so inside a cell each
             // becomes a blank: the typed text ends up as "Birne pear " with the trailing blank
             // kept.
             m.setData(cell(m, 1, 1), QStringLiteral("Birne\tpear\n"), Qt::EditRole);
         },
         {QStringLiteral("1: Apfel|apple|Obst||neu|heute"),
          QStringLiteral("2: Birne|Birne pear |||3|11.03.2024"), QStringLiteral("3: Straße|street|||1|heute"),
          QStringLiteral("4: Äther|ether||luft.png|neu|heute"), QStringLiteral("*: |||||")},
         {original[0], {"Birne", "Birne pear ", "", ""}, original[2], original[3]}},
        {"a term emptied is marked and not saved",
         [](DictionaryTableModel &m) { m.setData(cell(m, 0, 0), QString(), Qt::EditRole); },
         {QStringLiteral("!: |apple|Obst||neu|heute"), QStringLiteral("2: Birne|pear|||3|11.03.2024"),
          QStringLiteral("3: Straße|street|||1|heute"), QStringLiteral("4: Äther|ether||luft.png|neu|heute"),
          QStringLiteral("*: |||||")},
         {original[1], original[2], original[3]}},
        {"typed into the row *",
         [](DictionaryTableModel &m) {
             // The first value turns row 4 into an entry that still lacks its first term, and the
             // input row moves down to row 5. The second value therefore goes into the same row 4
             // and completes it.
             m.setData(cell(m, 4, 1), QStringLiteral("cherry"), Qt::EditRole);
             m.setData(cell(m, 4, 0), QStringLiteral("Kirsche"), Qt::EditRole);
         },
         {QStringLiteral("1: Apfel|apple|Obst||neu|heute"), QStringLiteral("2: Birne|pear|||3|11.03.2024"),
          QStringLiteral("3: Straße|street|||1|heute"), QStringLiteral("4: Äther|ether||luft.png|neu|heute"),
          QStringLiteral("5: Kirsche|cherry|||neu|heute"), QStringLiteral("*: |||||")},
         {original[0], original[1], original[2], original[3], {"Kirsche", "cherry", "", ""}}},
        {"rows deleted",
         [](DictionaryTableModel &m) {
             // Row numbers may come unsorted and repeated: 2, 0, 2 removes Apfel and Straße once
             // each. The remaining headers stay 2 and 4, since they carry the numbers from before
             // the deletion.
             m.deleteRows({2, 0, 2});
         },
         {QStringLiteral("2: Birne|pear|||3|11.03.2024"),
          QStringLiteral("4: Äther|ether||luft.png|neu|heute"), QStringLiteral("*: |||||")},
         {original[1], original[3]}},
        {"a row in the middle deleted",
         [](DictionaryTableModel &m) { m.deleteRows({1}); },
         {QStringLiteral("1: Apfel|apple|Obst||neu|heute"), QStringLiteral("3: Straße|street|||1|heute"),
          QStringLiteral("4: Äther|ether||luft.png|neu|heute"), QStringLiteral("*: |||||")},
         {original[0], original[2], original[3]}},
        {"a paste over cells and past the end, extra cells dropped",
         [](DictionaryTableModel &m) {
             // Starting at column 1, the first line fills three cells and its fourth value has no
             // editable column left. The blank fields of the second line empty Äther's description
             // and picture. The third line lands in the input row without a first term, so it is
             // marked "!" and not saved. The final line break adds no further row.
             m.paste(2, 1, QStringLiteral("road\tStraßen\tx.png\tzu viel\r\nwind\t\t\r\nsun\tSonne\r\n"));
         },
         {QStringLiteral("1: Apfel|apple|Obst||neu|heute"), QStringLiteral("2: Birne|pear|||3|11.03.2024"),
          QStringLiteral("3: Straße|road|Straßen|x.png|1|heute"), QStringLiteral("4: Äther|wind|||neu|heute"),
          QStringLiteral("!: |sun|Sonne||neu|heute"), QStringLiteral("*: |||||")},
         {original[0], original[1], {"Straße", "road", "Straßen", "x.png"}, {"Äther", "wind", "", ""}}},
        {"a paste into the row * appends",
         [](DictionaryTableModel &m) { m.paste(4, 0, QStringLiteral("Kirsche\tcherry\nPflaume\tplum")); },
         {QStringLiteral("1: Apfel|apple|Obst||neu|heute"), QStringLiteral("2: Birne|pear|||3|11.03.2024"),
          QStringLiteral("3: Straße|street|||1|heute"), QStringLiteral("4: Äther|ether||luft.png|neu|heute"),
          QStringLiteral("5: Kirsche|cherry|||neu|heute"), QStringLiteral("6: Pflaume|plum|||neu|heute"),
          QStringLiteral("*: |||||")},
         {original[0],
          original[1],
          original[2],
          original[3],
          {"Kirsche", "cherry", "", ""},
          {"Pflaume", "plum", "", ""}}},
        {"sorted by Fach, then a paste fills the rows as shown",
         [](DictionaryTableModel &m) {
             // Descending by box gives Birne (3), Straße (1), then the two new entries in file
             // order. The paste goes to the first two rows as displayed, yet the saved list keeps
             // its file order.
             m.sort(DictionaryTableModel::Fach, Qt::DescendingOrder);
             m.paste(0, 2, QStringLiteral("erste\nzweite"));
         },
         {QStringLiteral("2: Birne|pear|erste||3|11.03.2024"),
          QStringLiteral("3: Straße|street|zweite||1|heute"),
          QStringLiteral("1: Apfel|apple|Obst||neu|heute"),
          QStringLiteral("4: Äther|ether||luft.png|neu|heute"), QStringLiteral("*: |||||")},
         {original[0], {"Birne", "pear", "erste", ""}, {"Straße", "street", "zweite", ""}, original[3]}},
        {"found with accents and case folded, edited out of the search and still shown",
         [](DictionaryTableModel &m) {
             // ß matches "SS", so Straße is the one row left and row 0 means the third entry of
             // the file. The edit does not run the search again, or the row would vanish under the
             // user's hands.
             m.find(QStringLiteral("STRASSE"));
             m.setData(cell(m, 0, 0), QStringLiteral("Weg"), Qt::EditRole);
         },
         {QStringLiteral("3: Weg|street|||neu|heute"), QStringLiteral("*: |||||")},
         {original[0], original[1], {"Weg", "street", "", ""}, original[3]}},
    };
    // Each case gets its own model, so the undo stack begins empty and clean. Undo and redo are
    // checked on the saved entries, which do not depend on sort or search.
    for (const ModelCase &c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryTableModel model(fourEntries(), standingOf, kToday);
        c.act(model);
        EXPECT_EQ(shownRows(model), c.shown);
        EXPECT_EQ(savedEntries(model), c.saved);
        EXPECT_FALSE(model.undoStack().isClean());
        // A case may put more than one step on the stack, so undo runs until nothing is left
        // instead of once.
        while (model.undoStack().canUndo())
            model.undoStack().undo();
        EXPECT_EQ(savedEntries(model), original);
        // The state as loaded is the clean one, so undoing everything also means there is nothing
        // to save.
        EXPECT_TRUE(model.undoStack().isClean());
        while (model.undoStack().canRedo())
            model.undoStack().redo();
        EXPECT_EQ(savedEntries(model), c.saved);
    }
}

TEST(DictionaryTableModel, SortsFachAndFaelligByValueAndFindsFolded)
{
    DictionaryTableModel model(fourEntries(), standingOf, kToday);
    // Counts with shownCount and not rowCount, which leaves out the input row at the end.
    const auto firstColumn = [&] {
        QStringList out;
        for (int r = 0; r < model.shownCount(); ++r)
            out << model.data(model.index(r, 0), Qt::DisplayRole).toString();
        return out;
    };
    // New entries rank below box 1, and equal ones keep file order: Apfel and Äther, then Straße
    // in box 1 and Birne in box 3.
    model.sort(DictionaryTableModel::Fach, Qt::AscendingOrder);
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Apfel"), QStringLiteral("Äther"),
                                          QStringLiteral("Straße"), QStringLiteral("Birne")}));
    // Compared as text, "heute" would come before "11.03.2024" in descending order. By value
    // Birne, due tomorrow, leads, and Straße, overdue since yesterday, stands ahead of the new
    // entries although all three show "heute".
    model.sort(DictionaryTableModel::Faellig, Qt::DescendingOrder);
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Birne"), QStringLiteral("Straße"),
                                          QStringLiteral("Apfel"), QStringLiteral("Äther")}));
    // Ä sorts with A, between Apfel and Birne. By bare character codes Äther would come last, as
    // it does in the file.
    model.sort(DictionaryTableModel::Term1, Qt::AscendingOrder);
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Apfel"), QStringLiteral("Äther"),
                                          QStringLiteral("Birne"), QStringLiteral("Straße")}));
    // A search keeps the order; typing on narrows it, deleting letters widens it.
    model.find(QStringLiteral("E"));
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Apfel"), QStringLiteral("Äther"),
                                          QStringLiteral("Birne"), QStringLiteral("Straße")}));
    // The hits come from the translations, "ether" and "street": a search looks at more than the
    // first term.
    model.find(QStringLiteral("ET"));
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Äther"), QStringLiteral("Straße")}));
    // Ä folds to a plain "a" and not to "ae", so this finds nothing while "ath" below finds Äther.
    model.find(QStringLiteral("aeth"));
    EXPECT_EQ(firstColumn(), QStringList{});
    model.find(QStringLiteral("ath"));
    EXPECT_EQ(firstColumn(), QStringList{QStringLiteral("Äther")});
    // The name of the picture, luft.png, is searched too, again without regard to case.
    model.find(QStringLiteral("PNG"));
    EXPECT_EQ(firstColumn(), QStringList{QStringLiteral("Äther")});
    model.find(QString());
    EXPECT_EQ(model.shownCount(), 4);
    // Column -1 means no sorting and brings back the order of the file.
    model.sort(-1, Qt::AscendingOrder);
    EXPECT_EQ(firstColumn(), (QStringList{QStringLiteral("Apfel"), QStringLiteral("Birne"),
                                          QStringLiteral("Straße"), QStringLiteral("Äther")}));
}

TEST(DictionaryTableModel, CopiesTheSelectedBlockAsTabSeparatedLines)
{
    DictionaryTableModel model(fourEntries(), standingOf, kToday);
    // The cells are given out of order and with gaps. The text spans columns 0 to 4, so each line
    // has four tabs, and a cell inside that span that was not selected stays empty: Birne's line
    // holds its term and box 3 but not "pear".
    const QModelIndexList cells = {model.index(1, 0), model.index(2, 1), model.index(1, 4),
                                   model.index(4, 0)};
    EXPECT_EQ(model.copy(cells), QStringLiteral("Birne\t\t\t\t3\n\tstreet\t\t\t\n\t\t\t\t\n"));
}

// The window on a dictionary file in a temporary program folder, saving as
// the editor's "speichern" does: with the backup, the messages shown.
class TableWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // File names are appended to this by plain concatenation, so the slash at the end is
        // needed.
        programFolder = pathBytes(dir.path()) + "/";
        path = programFolder + "a.dic";
        ASSERT_FALSE(dic::writeNewDictionary(fourEntries(), path).has_value());
        // The exact bytes of the file before any test step, to prove later that a file is
        // untouched or that the backup equals it.
        before = read("a.dic");
    }

    // Opens the window on the file as loaded; the steps run while it is shown.
    bool open(const std::function<void(TableWindow &)> &steps)
    {
        dic::Dictionary loaded;
        EXPECT_EQ(dic::readDictionary(path, loaded).result, dic::LoadResult::Loaded);
        // The handler has to be queued before anzeigen is called, because it runs inside that call
        // while the window is shown.
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            // Without an active window QApplication::focusWidget() is null, and the key helpers
            // send their events there.
            QApplication::setActiveWindow(&window);
            steps(static_cast<TableWindow &>(window));
            return int(window.result());
        });
        // The result tells whether something was saved while the window was open: true after a
        // successful save, even if an earlier attempt failed, and false when the changes were
        // discarded.
        return window.anzeigen(
            QStringLiteral("a.dic"), std::move(loaded), {standingOf, kToday},
            [this](const dic::Dictionary &d, const std::vector<std::pair<wortrec, wortrec>> &c) {
                // Overwritten by each save, so the test sees the pairs of the last attempt, the
                // old entry first and the new one second.
                corrections = c;
                const dic::SaveOutcome outcome = dic::save2file(d, path, programFolder);
                dialogs.showMessages(&window, outcome.messages);
                // The window relies on this answer: after false its changes must still count as
                // unsaved.
                return outcome.saved;
            });
    }

    // Returns null when there is no such child, and the callers use the result unchecked, so a
    // renamed widget crashes the test instead of failing it.
    template <typename T> T *in(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }
    QTableView *table() { return in<QTableView>("tabelle"); }
    QString count() { return in<QLabel>("anzahl")->text(); }

    // Keys go where the focus is, as a user's do; what they start (an edit
    // taken over by Enter) is done before the next.
    static void keys(const QString &text)
    {
        // The focus is looked up anew for each character, because the first one typed on a cell
        // opens an editor and the rest must go there.
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        QCoreApplication::processEvents();
    }
    // As a click on the cell does.
    void goTo(int row, int column)
    {
        // Replaces the selection as well as the current cell, so a later copy or delete is not
        // affected by cells selected in an earlier step.
        table()->selectionModel()->setCurrentIndex(table()->model()->index(row, column),
                                                   QItemSelectionModel::ClearAndSelect);
    }

    Wortliste fileEntries()
    {
        dic::Dictionary d;
        dic::readDictionary(path, d);
        return d.worte;
    }

    std::string read(const char *name) const
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // A file that cannot be opened reads as empty, so a missing backup fails the comparison
        // with the bytes from before.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir;
    std::string programFolder;
    std::string path;
    std::string before;
    ScriptedDialogs dialogs;
    // Must stay below dialogs, which its initializer uses: members are built in the order they are
    // declared.
    TableWindow window{dialogs};
    std::vector<std::pair<wortrec, wortrec>> corrections;
};

// Finding, editing, a new entry, deleting, undo and redo, a paste and
// Ctrl+S, by keys alone; the window stays open after saving.
TEST_F(TableWindowTest, KeysAndClipboard_EditAndSaveInFileOrder)
{
    const bool saved = open([&](TableWindow &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tabelle – a.dic"));
        EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>("suchen"));
        EXPECT_EQ(count(), QStringLiteral("4 von 4 Einträgen"));
        keys(QStringLiteral("strasse"));
        // Polls instead of comparing once, so the list may follow the typing with a delay.
        QTRY_COMPARE(count(), QStringLiteral("1 von 4 Einträgen"));
        key(Qt::Key_Escape); // empties the search, the window stays
        QTRY_COMPARE(count(), QStringLiteral("4 von 4 Einträgen"));
        EXPECT_TRUE(w.isVisible());

        key(Qt::Key_Tab);
        // A failed ASSERT returns from this lambda only. The window then closes and the checks
        // after open still run.
        ASSERT_EQ(QApplication::focusWidget(), table());
        // Escape drops an edit and leaves the window open.
        goTo(0, 0);
        keys(QStringLiteral("Birne"));
        key(Qt::Key_Escape);
        EXPECT_EQ(table()->model()->index(0, 0).data().toString(), QStringLiteral("Apfel"));
        EXPECT_TRUE(w.isVisible());
        // A dropped edit must not leave a step on the undo stack, or closing would ask about
        // changes nobody made.
        EXPECT_TRUE(w.model()->undoStack().isClean());

        goTo(0, 1);
        key(Qt::Key_F2);
        // Moves the cursor behind the existing text, so the "s" is appended and "apple" becomes
        // "apples".
        key(Qt::Key_End);
        keys(QStringLiteral("s"));
        key(Qt::Key_Return);
        EXPECT_EQ(table()->model()->index(0, 1).data().toString(), QStringLiteral("apples"));

        // A new entry in the row "*": typing replaces, Tab goes on in the row.
        goTo(4, 0);
        keys(QStringLiteral("Kirsche"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("cherry"));
        key(Qt::Key_Return);
        // The input row is not counted: four entries and the new one make five, although the table
        // has six rows.
        EXPECT_EQ(count(), QStringLiteral("5 von 5 Einträgen"));
        EXPECT_EQ(table()->model()->index(4, 1).data().toString(), QStringLiteral("cherry"));

        // Birne deleted, undone, redone.
        goTo(1, 2);
        // Delete takes the whole entry of the selected cell, here Birne through its empty
        // description.
        key(Qt::Key_Delete);
        EXPECT_EQ(count(), QStringLiteral("4 von 4 Einträgen"));
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(count(), QStringLiteral("5 von 5 Einträgen"));
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(count(), QStringLiteral("4 von 4 Einträgen"));

        // Two cells copied; three lines pasted over Äther and Kirsche and
        // into the row "*".
        goTo(0, 0);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Apfel\tapples\n"));
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Luft\tair\r\nWasser\twater\r\nErde\tearth\r\n"));
        // The rows are now Apfel, Straße, Äther, Kirsche and the input row. Luft replaces Äther's
        // terms and Wasser those of Kirsche, while Erde becomes a new entry, which makes five. The
        // lines have two fields, so the description and picture of Äther's row stay.
        goTo(2, 0);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(count(), QStringLiteral("5 von 5 Einträgen"));

        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.model()->undoStack().isClean());
        key(Qt::Key_Escape); // nothing unsaved: closes without a question
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(dialogs.texts(QStringLiteral("ask")).isEmpty());
    const Wortliste expected = {{"Apfel", "apples", "Obst", ""},
                                {"Straße", "street", "", ""},
                                {"Luft", "air", " ", "luft.png"},
                                {"Wasser", "water", "", ""},
                                {"Erde", "earth", "", ""}};
    EXPECT_EQ(fileEntries(), expected);
    EXPECT_EQ(read("dic.bak"), before);
    // Pairs are reported only for entries that were in the file and changed. Birne was deleted,
    // and Kirsche, later Wasser, was never in the file, so neither appears.
    const std::vector<std::pair<wortrec, wortrec>> expectedCorrections = {
        {{"Apfel", "apple", "Obst", ""}, {"Apfel", "apples", "Obst", ""}},
        // A description before a picture is never empty in the file.
        {{"Äther", "ether", " ", "luft.png"}, {"Luft", "air", " ", "luft.png"}}};
    EXPECT_EQ(corrections, expectedCorrections);
}

// The file system refuses the write (a file size limit holds for root too):
// the warning comes, the file stays, the window keeps every edit, and the
// next "speichern" saves.
TEST_F(TableWindowTest, FailedSave_KeepsTheWindowOpenWithEveryEdit)
{
    // Long enough to push the new file past the limit set below, which leaves 1000 bytes above the
    // old size. A copy of the old file still fits.
    const QString longTerm(4000, QLatin1Char('x'));
    const bool saved = open([&](TableWindow &w) {
        w.model()->setData(w.model()->index(0, 0), longTerm, Qt::EditRole);
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        rlimit small = limit;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = rlim_t(before.size() + 1000);
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error that the program can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        in<QPushButton>("speichern")->click();
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Signal handling and limit belong to the whole process, so both are restored before the
        // checks, which may leave the lambda early.
        std::signal(SIGXFSZ, oldHandler);

        const QStringList warnings = dialogs.texts(QStringLiteral("warning"));
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(toQString(dic::kReadFailed))) << warnings[0].toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(read("a.dic"), before);
        EXPECT_EQ(w.model()->index(0, 0).data().toString(), longTerm);
        EXPECT_FALSE(w.model()->undoStack().isClean());
        // With the limit lifted the same edits are saved without being typed again, and the window
        // can then close without a question.
        in<QPushButton>("speichern")->click();
        EXPECT_TRUE(w.model()->undoStack().isClean());
        in<QPushButton>("schliessen")->click();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(fileEntries().front().s1, toUtf8(longTerm));
}

// Unsaved changes: closing asks; "Abbrechen" keeps the window, "Verwerfen"
// closes it and the file stays as it was.
TEST_F(TableWindowTest, ClosingWithUnsavedChanges_Asks)
{
    // One answer for each attempt to close: false keeps the window open after close(), true lets
    // Escape discard the changes.
    dialogs.askAnswers = {false, true};
    const bool saved = open([&](TableWindow &w) {
        w.model()->deleteRows({0});
        w.close();
        EXPECT_TRUE(w.isVisible());
        goTo(0, 0);
        table()->setFocus();
        key(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(saved);
    const QString question =
        QStringLiteral("Die Änderungen wurden nicht gespeichert. Verwerfen?|Verwerfen|Abbrechen");
    EXPECT_EQ(dialogs.texts(QStringLiteral("ask")), (QStringList{question, question}));
    EXPECT_EQ(read("a.dic"), before);
}

// What a screen reader reads: the table's cells and headers (Fach and
// "fällig am" as text), and the count. With MERKULON_SCREENSHOTS set, the
// window is saved there as tabelle.png, the README's picture.
TEST_F(TableWindowTest, ScreenReader_ReadsCellsHeadersAndCount)
{
    open([&](TableWindow &w) {
        w.resize(760, 260);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(table());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), QAccessible::Table);
        QAccessibleTableInterface *grid = read->tableInterface();
        ASSERT_NE(grid, nullptr);
        // The four entries and the input row.
        EXPECT_EQ(grid->rowCount(), 5);
        EXPECT_EQ(grid->columnCount(), 6);
        EXPECT_EQ(grid->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Birne"));
        EXPECT_EQ(grid->cellAt(1, 4)->text(QAccessible::Name), QStringLiteral("3"));
        EXPECT_EQ(grid->cellAt(1, 5)->text(QAccessible::Name), QStringLiteral("11.03.2024"));
        QAccessibleTableCellInterface *due = grid->cellAt(2, 5)->tableCellInterface();
        ASSERT_NE(due, nullptr);
        // Qt hands the header cells out without keeping them, for the
        // caller to delete.
        const QList<QAccessibleInterface *> columnHeaders = due->columnHeaderCells();
        const QList<QAccessibleInterface *> rowHeaders = due->rowHeaderCells();
        // Runs on leaving the lambda, also when one of the assertions below returns early. Qt
        // deletes an accessible interface by its id, and registering the interface is what yields
        // that id.
        const auto headersGone = qScopeGuard([&] {
            for (QAccessibleInterface *header : columnHeaders + rowHeaders)
                QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        });
        ASSERT_EQ(columnHeaders.size(), 1);
        EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), QStringLiteral("fällig am"));
        ASSERT_EQ(rowHeaders.size(), 1);
        EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), QStringLiteral("3"));
        EXPECT_EQ(grid->columnDescription(0), QStringLiteral("[Deutsch]"));
        QAccessibleInterface *countLine = QAccessible::queryAccessibleInterface(in<QLabel>("anzahl"));
        EXPECT_EQ(countLine->text(QAccessible::Name), QStringLiteral("4 von 4 Einträgen"));
        EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("4 von 4 Einträgen"));

        // The same view for the picture: a search and a row marked "!".
        w.model()->setData(w.model()->index(3, 1), QString(), Qt::EditRole);
        // The emptied translation leaves Äther without its second term, so the row is marked and
        // its header explains why in a tooltip.
        EXPECT_EQ(w.model()->headerData(3, Qt::Vertical, Qt::ToolTipRole).toString(),
                  QStringLiteral("wird nicht gespeichert: ein Begriff fehlt"));
        const QPixmap picture = w.grab();
        EXPECT_FALSE(picture.isNull());
        if (const QString shots = qEnvironmentVariable("MERKULON_SCREENSHOTS"); !shots.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(shots).filePath(QStringLiteral("tabelle.png"))));
        }
        // Takes back the emptied cell, so nothing is unsaved and the button closes the window
        // without asking.
        w.model()->undoStack().undo();
        in<QPushButton>("schliessen")->click();
    });
}

// Focus goes "suchen", the table, the buttons; Ctrl+Tab leaves the table,
// where Tab moves between its cells.
TEST_F(TableWindowTest, FocusOrder_SearchTableButtons)
{
    open([&](TableWindow &w) {
        EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>("suchen"));
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), table());
        goTo(0, 0);
        key(Qt::Key_Tab);
        EXPECT_EQ(table()->currentIndex(), table()->model()->index(0, 1));
        key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), in<QPushButton>("loeschen"));
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QPushButton>("speichern"));
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QPushButton>("schliessen"));
        // The keyboard's sort: Ctrl+R by the current column, again reversed.
        table()->setFocus();
        // Sorting follows the current column. The first Ctrl+R sorts ascending with the new
        // entries on top, the second descending, which brings Birne with box 3 to row 0.
        goTo(0, DictionaryTableModel::Fach);
        key(Qt::Key_R, Qt::ControlModifier);
        key(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(table()->model()->index(0, 0).data().toString(), QStringLiteral("Birne"));
        w.reject();
    });
}

} // namespace
