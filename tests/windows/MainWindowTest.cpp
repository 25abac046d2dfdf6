/*
 * Drives the program's main window through its real widgets and checks what a user would see: the
 * dictionary list, the captions and counts after loading, the messages, the help text, Tab order,
 * layout and accessible names. A test first writes dictionaries into the fixture's folder, then
 * calls start(), because the list is filled from what is there at that moment, and then picks and
 * clicks. Messages collect in dialogs.shown in order, so a test either counts them as a running
 * total or clears them between steps. Expected geometry, captions and messages are written out
 * literally and have to change together with the window.
 */
#include "MainWindowFixture.h"

#include "DictionaryFile.h"
#include "ProgressGauge.h"
#include "Quiz.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBlock>

#include <cstdio>
#include <fstream>
#include <utility>

// Start-up must leave a window that waits for a choice: the list is filled but nothing is loaded,
// so every figure still reads "- -".
TEST_F(MainWindowTest, StartUp_ShowsIdleWindowWithSortedListAndNothingChosen)
{
    // The names are written out of order and probe what counts as a dictionary: the ending in any
    // letter case, a hidden file, a folder and a link are listed, while the .txt file with the
    // very same content is not.
    writeFile(QStringLiteral("b.dic"), kDreiEintraege);
    writeFile(QStringLiteral("A.DIC"), kDreiEintraege);
    writeFile(QStringLiteral("notiz.txt"), kDreiEintraege);
    writeFile(QStringLiteral(".versteckt.dic"), kDreiEintraege);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("c.Dic")));
    // QFile::link takes the target first. "weg" is never created, so d.dic is a dangling link and
    // must be listed although it cannot be opened.
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("weg")), folder.filePath(QStringLiteral("d.dic"))));
    start();

    EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("Merkulon 1.02a - 04.06.2005"));
    EXPECT_EQ(mainWindow->size(), QSize(792, 394));
    // Equal minimum and maximum sizes mean the window cannot be resized, which is what lets other
    // tests compare fixed pixel positions.
    EXPECT_EQ(mainWindow->minimumSize(), mainWindow->maximumSize());
    const QComboBox &list = mainWindow->dicwahl();
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemText(i);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral(".versteckt.dic"), QStringLiteral("A.DIC"), QStringLiteral("b.dic"),
                           QStringLiteral("c.Dic"), QStringLiteral("d.dic")}));
    // An index of -1 is a combo box's "no selection": the first name must not be picked, and so
    // not loaded, on its own.
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_FALSE(list.isEditable());
    EXPECT_EQ(list.view()->sizeHintForRow(0), 16);

    EXPECT_TRUE(widget<QGroupBox>("gb_einstellungen")->isVisible());
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
    for (const char *control : {"weiter", "abbrechen", "antwort"})
        EXPECT_FALSE(widget<QWidget>(control)->isEnabled()) << control;
    for (const char *label : {"dc", "gc", "sc", "leistung"})
        EXPECT_EQ(text(label), QStringLiteral("- -")) << label;
    EXPECT_TRUE(widget<QRadioButton>("abfr1")->isChecked());
    EXPECT_EQ(widget<ProgressGauge>("fortschritt")->text(), QStringLiteral("0%"));
    // Listing the folder, link and hidden file included, must not raise a message; only choosing a
    // name may do so.
    EXPECT_TRUE(dialogs.shown.empty());
}

// Until the start timer has run, the settings panel alone is shown.
TEST_F(MainWindowTest, FirstFrame_ShowsTheSettingsPanelAlone)
{
    // This test calls makeWindow() in place of start() so that it can look at the window while
    // "starttimer" is still active.
    makeWindow();
    EXPECT_TRUE(mainWindow->findChild<QTimer *>(QStringLiteral("starttimer"))->isActive());
    EXPECT_TRUE(widget<QGroupBox>("gb_einstellungen")->isVisible());
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
}

// Names unpacked from an old Windows archive are Windows-1252 bytes, which a
// folder listing cannot show: the user learns which files are missing.
TEST_F(MainWindowTest, DictionaryNamesNotUtf8_AreNamedInAWarning)
{
    writeFile(QStringLiteral("gut.dic"), kDreiEintraege);
    // In Windows-1252 the bytes F6, C4 and E4 are ö, Ä and ä. Each stands here before a plain
    // ASCII character, which makes the name invalid as UTF-8. The third name ends in .txt, so it
    // must stay out of the warning.
    const std::vector<std::string> raw{QFile::encodeName(folder.path()).toStdString() + "/W\xf6rter.dic",
                                       QFile::encodeName(folder.path()).toStdString() + "/\xc4rger.DIC",
                                       QFile::encodeName(folder.path()).toStdString() + "/Notiz\xe4.txt"};
    // The paths go to std::ofstream as plain bytes, since a QString path would be encoded afresh
    // and the single byte would be lost.
    for (const std::string &path : raw)
        std::ofstream(path) << "x";
    // Qt's own clean-up does not see such names either.
    const auto removeRaw = qScopeGuard([&] {
        // This runs when the test body is left, even by a failed check in between. `raw` is
        // declared before the guard and therefore still exists then.
        for (const std::string &path : raw)
            std::remove(path.c_str());
    });
    start();

    // Only gut.dic remains in the list; the two unreadable names are reported, not shown in a
    // garbled form.
    EXPECT_EQ(mainWindow->dicwahl().count(), 1);
    EXPECT_EQ(
        dialogs.texts(QStringLiteral("warning")),
        QStringList{QStringLiteral("Diese Wörterbücher fehlen in der Liste, weil ihre Dateinamen nicht "
                                   "UTF-8-kodiert sind:\n\rWörter.dic\n\rÄrger.DIC\n\rBitte benennen Sie die "
                                   "Dateien um.")});
}

// With no dictionary at all, "starten" has to answer just as it does for a dictionary that is too
// small, not fail for want of a selection.
TEST_F(MainWindowTest, EmptyFolder_GivesEmptyListAndStartingAsksForADictionary)
{
    start();
    EXPECT_EQ(mainWindow->dicwahl().count(), 0);
    click("starten");
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTooFewEntries)});
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
    // "editieren" without a choice shows nothing at all.
    click("editieren");
    // The total is still the one message from "starten", so the click on "editieren" added none.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Choosing a name is enough to load it: count and direction labels must follow each choice, the
// second one included, with nothing left over from the dictionary before.
TEST_F(MainWindowTest, Loading_RefreshesCountAndDirections)
{
    writeFile(QStringLiteral("eins.dic"),
              QStringLiteral("[Deutsch]\t[Latein]\t[Beschreibung]\n\nHaus\tdomus\n"));
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();

    // The larger file comes first so that its three entries would be noticed if they survived the
    // next choice.
    choose(QStringLiteral("drei.dic"));
    EXPECT_EQ(text("dc"), QStringLiteral("3 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[Deutsch]"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[Englisch]"));

    // A single entry is still counted as "Einträge", but is too few to start.
    choose(QStringLiteral("eins.dic"));
    EXPECT_EQ(text("dc"), QStringLiteral("1 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[Latein]"));
    // Three entries are enough to start, as the keyboard test does. The refusal here therefore
    // also shows that the earlier entries were replaced and not added to: 3 + 1 would have
    // started.
    click("starten");
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTooFewEntries)});
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// Captions and loaded entries can part ways after a failed load. The labels go on showing the last
// good file, while the session holds no entries.
TEST_F(MainWindowTest, RejectedHeaderOrBlankFile_KeepThePreviousCaptions)
{
    writeFile(QStringLiteral("gut.dic"), kDreiEintraege);
    // This header names two columns and is refused; eins.dic and lang.dic, which load, name three
    // and four.
    writeFile(QStringLiteral("kaputt.dic"), QStringLiteral("[A]\t[B]\nHaus\thouse\nBaum\ttree\n"));
    // Only blanks and line breaks, so there is no header line to accept or refuse.
    writeFile(QStringLiteral("leer.dic"), QStringLiteral("  \n\n"));
    start();
    choose(QStringLiteral("gut.dic"));

    choose(QStringLiteral("kaputt.dic"));
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{toQString(dic::kHeaderRejected)});
    // The count is held as well, not only the two direction labels, since the refused file gives
    // no count of its own.
    EXPECT_EQ(text("dc"), QStringLiteral("3 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[Deutsch]"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[Englisch]"));
    // The visible "3 Einträge" is no longer backed by data: the entries of gut.dic are dropped, so
    // the "starten" below finds too few. Code that needs to know what is loaded must ask the
    // session, not the label.
    EXPECT_TRUE(session->dictionary().worte.empty());
    click("starten");
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTooFewEntries)});

    // A file without any line loads, with no entries and the labels held.
    choose(QStringLiteral("leer.dic"));
    // Unlike the refused file, this one counts as loaded, so the count moves from 3 to 0 while the
    // direction labels, for which it has no text, stay.
    EXPECT_EQ(text("dc"), QStringLiteral("0 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[Deutsch]"));
    // The single warning is still the one from kaputt.dic; the blank file adds none.
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")).size(), 1);
}

// "editieren" loads the file first; a file that did not load completely is
// not handed to the editor, whose saving would replace it.
TEST_F(MainWindowTest, Editieren_DoesNotEditAFileThatFailedToLoad)
{
    writeFile(QStringLiteral("kaputt.dic"), QStringLiteral("kein Kopf\nHaus\thouse\n"));
    writeFile(QStringLiteral("weg.dic"), kDreiEintraege);
    start();
    // One dictionary that cannot be loaded and the exact warning that has to come of it.
    struct Case
    {
        QString name;
        QString warning;
    };
    // The two failures happen at different stages: the first file is read but its header is
    // refused, the second cannot be opened. In the second message the system's reason follows the
    // program's own text.
    const Case cases[] = {
        {QStringLiteral("kaputt.dic"), toQString(dic::kHeaderRejected)},
        {QStringLiteral("weg.dic"), toQString(dic::kReadFailed) + QStringLiteral("Datei nicht gefunden")},
    };
    // The file is loaded once and removed only then. Its name stays in the list, so the loop can
    // choose it again and meet a file that has gone.
    choose(QStringLiteral("weg.dic"));
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("weg.dic"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        choose(c.name);
        // Choosing the name has already tried to load it and warned. Without clearing, that
        // warning would be counted together with the one from "editieren".
        dialogs.shown.clear();
        int editorShown = 0;
        // Handles every modal window that opens without a handler of its own. The cast gives null
        // for windows of another class, so the counter rises for the editor alone.
        dialogs.defaultModalHandler = [&](QDialog &window) {
            editorShown += qobject_cast<DictionaryEditor *>(&window) != nullptr ? 1 : 0;
            return 0;
        };
        click("editieren");
        // One load and its warning: neither the editor nor the reload after it.
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{c.warning});
        EXPECT_EQ(editorShown, 0);
    }
}

// The help text is compared with the resource it comes from, so its wording can be edited freely;
// the line count and the two sample lines at the end are fixed here and must be kept in step.
TEST_F(MainWindowTest, HelpText_HoldsTheFileLineByLine)
{
    start();
    QFile file(QStringLiteral(":/hilfe.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text ends in a line break, so the split leaves one empty string after the last line: 45
    // lines give 46 parts, and only indexes 0 to 44 are compared below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 46); // 45 lines, each ended by a line break

    const auto *memo = widget<QPlainTextEdit>("infomemo");
    EXPECT_TRUE(memo->isReadOnly());
    const QTextDocument *doc = memo->document();
    // The memo must not show that empty part as a 46th block.
    ASSERT_EQ(doc->blockCount(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(doc->findBlockByNumber(i).text(), lines[i]) << "line " << i + 1;
    EXPECT_EQ(doc->findBlockByNumber(33).text(), QStringLiteral("hallo\t\thello\t\tBegrüßung"));
    EXPECT_EQ(doc->findBlockByNumber(12).text(), QStringLiteral("=========== Anahng A ==========="));
}

// Tab order is read from the window's focus chain and not by pressing Tab, so controls that are
// hidden or disabled at the moment are listed too.
TEST_F(MainWindowTest, Keyboard_FollowsTheDesignedOrder)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("drei.dic"));
    click("starten"); // every control enabled once
    // "vorlesen" after the picture; "Fehler üben" after "starten", the
    // options after the picture-only box; the added buttons as they stand:
    // "Übersicht" left of the picture-only box, "Optionen" in the options'
    // row, "Tabelle" left of "editieren" and the row left of "neu anl.".
    const QStringList expected{QStringLiteral("weiter"),
                               QStringLiteral("antwort"),
                               QStringLiteral("abbrechen"),
                               QStringLiteral("i_pic"),
                               QStringLiteral("vorlesen"),
                               QStringLiteral("dicwahl"),
                               QStringLiteral("abfr1"),
                               QStringLiteral("abfr2"),
                               QStringLiteral("starten"),
                               QStringLiteral("fehlerueben"),
                               QStringLiteral("uebersicht"),
                               QStringLiteral("nurbildzeigen"),
                               QStringLiteral("nurfaellige"),
                               QStringLiteral("akzenteignorieren"),
                               QStringLiteral("tippfehlerverzeihen"),
                               QStringLiteral("fragevorlesen"),
                               QStringLiteral("optionen"),
                               QStringLiteral("tabelle"),
                               QStringLiteral("editieren"),
                               QStringLiteral("lernstand"),
                               QStringLiteral("exportieren"),
                               QStringLiteral("importieren"),
                               QStringLiteral("neu"),
                               QStringLiteral("infomemo")};
    QStringList chain;
    QWidget *w = widget<QWidget>("weiter");
    // The focus chain is a ring, so the walk ends when it is back at "weiter". The test comes
    // after the step because the walk also begins there. The limit of 40 stops a walk that
    // collects names without returning to its start.
    do {
        // The policy is a set of bits, and stronger policies contain the Tab bit, so the mask
        // finds every control that Tab can stop at.
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != widget<QWidget>("weiter") && chain.size() < 40);
    chain.removeAll(QString());               // parts of composite controls
    chain.removeAll(QStringLiteral("frage")); // disabled, so never reached
    chain.removeAll(QStringLiteral("qt_scrollarea_viewport"));
    EXPECT_EQ(chain, expected);
}

// Every text of the window is whole on the desktop's font: buttons, boxes
// and labels are as wide as their text needs, and labels stay inside.
TEST_F(MainWindowTest, Layout_CutsNoTextOff)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("drei.dic"));
    // The solution window is a window of its own and is checked by the same rules.
    const QList<QWidget *> windows{mainWindow.get(), &mainWindow->solutionWindow()};
    for (QWidget *window : windows) {
        for (auto *button : window->findChildren<QAbstractButton *>()) {
            // findChildren also descends into child windows. Skipping widgets that belong to
            // another window keeps each one measured against its own.
            if (button->window() != window)
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_LE(button->sizeHint().width(), button->width());
        }
        for (auto *box : window->findChildren<QGroupBox *>()) {
            if (box->title().isEmpty() || box->window() != window)
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            // A group box does not widen for its title, so the title's width is measured in the
            // box's own font, with 16 pixels kept over.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
        }
        for (auto *label : window->findChildren<QLabel *>()) {
            // The solution's terms are cut at the window's edge by design.
            const bool term = window == &mainWindow->solutionWindow() && label->objectName().size() == 2;
            if (term || label->text().isEmpty() || label->window() != window)
                continue;
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_LE(label->sizeHint().width(), label->width());
            // QRect::right() is the last pixel inside, one less than left plus width. In a parent
            // 100 wide, a label at 8 that is 92 wide ends at 99 and fits; at 93 it would end at
            // 100 and fail.
            EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 1);
        }
    }
}

// A screen reader can only announce a control that has a name, so every button, box and text field
// of both windows is asked for the name it reports.
TEST_F(MainWindowTest, Accessibility_EveryControlHasAName)
{
    start();
    QList<QWidget *> controls;
    for (QWidget *window : QList<QWidget *>{mainWindow.get(), &mainWindow->solutionWindow()}) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->window() != window)
                continue;
            // QAbstractButton takes in push buttons, radio buttons and check boxes, so a newly
            // added one is checked without being listed here.
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w))
                controls << w;
        }
    }
    // Without a lower bound the loop below would also pass on an empty list, for instance if the
    // search stopped finding controls.
    ASSERT_GE(controls.size(), 13);
    for (QWidget *control : controls) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QStringLiteral("qt_")))
            continue; // parts of composite controls
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
}

// "importieren", "Fehler üben" and the two judging options stand in free
// space of the window: every original control keeps its place and size, with
// long direction labels too, and none of the four covers another control.
TEST_F(MainWindowTest, AddedControls_LeaveEveryOriginalControlInItsPlace)
{
    // The overlong names turn into the captions of the two direction buttons, which grow with
    // their text and so are the likeliest to push or cover something.
    writeFile(QStringLiteral("lang.dic"),
              QStringLiteral(
                  "[Deutsch wie es in Österreich, in Südtirol und in der Schweiz gesprochen wird]\t[Englisch "
                  "wie es in Schottland, in Irland und in Neuseeland gesprochen wird]\t[B]\t[Bild]\t\n"
                  "Haus\thouse\t\t\t\n"));
    start();
    choose(QStringLiteral("lang.dic"));

    struct Placed
    {
        const char *name;
        QRect geometry;
    };
    // Positions count from the control's own parent, not from the window. The panels "gb_abfrage"
    // and "gb_einstellungen" share one rectangle because they are shown in turn.
    const Placed fixed[] = {
        {"gb_abfrage", {8, 0, 625, 209}},
        {"frage", {8, 48, 433, 24}},
        {"antwort", {8, 96, 433, 24}},
        {"abbrechen", {8, 152, 89, 25}},
        {"weiter", {344, 152, 89, 25}},
        {"fortschritt", {8, 184, 425, 17}},
        {"gb_pic", {448, 16, 169, 185}},
        {"i_pic", {4, 8, 160, 160}},
        {"gb_einstellungen", {8, 0, 625, 209}},
        {"dicwahl", {136, 28, 193, 24}},
        {"editieren", {528, 28, 89, 25}},
        {"neu", {528, 64, 89, 25}},
        {"Panel1", {8, 96, 609, 5}},
        {"starten", {528, 176, 89, 25}},
        {"gb_statistik", {640, 0, 145, 209}},
        {"gb_hilfe", {8, 208, 777, 182}},
        {"infomemo", {2, 8, 772, 169}},
    };
    for (const Placed &p : fixed)
        EXPECT_EQ(widget<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    // Labels and the direction buttons size themselves to their text, and
    // the picture-only check box is as wide as its caption needs here; their
    // places stay.
    const std::pair<const char *, QPoint> selfSizing[] = {
        {"notiz_pic", {1, 168}}, {"nurbildzeigen", {136, 184}}, {"Label1", {8, 32}},   {"dc", {336, 32}},
        {"Label2", {8, 128}},    {"Label9", {32, 152}},         {"abfr1", {136, 128}}, {"abfr2", {136, 152}},
    };
    for (const auto &[name, place] : selfSizing)
        EXPECT_EQ(widget<QWidget>(name)->pos(), place) << name;

    for (const char *added :
         {"importieren", "exportieren", "lernstand", "akzenteignorieren", "tippfehlerverzeihen",
          "fragevorlesen", "nurfaellige", "faellig", "fehlerueben", "vorlesen"}) {
        const QWidget *control = widget<QWidget>(added);
        // Only siblings are compared, since their rectangles use the same coordinates. children()
        // also returns objects that are not widgets, for which the cast gives null.
        for (const QObject *sibling : control->parentWidget()->children()) {
            const auto *other = qobject_cast<const QWidget *>(sibling);
            // isVisibleTo() asks whether the sibling would show if the parent did. In a hidden
            // panel isVisible() is false for every child, and the check would pass without
            // comparing anything.
            if (other == nullptr || other == control || !other->isVisibleTo(control->parentWidget()))
                continue;
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << added << " covers " << other->objectName().toStdString();
        }
    }
}

// "Tabelle", "Übersicht" and "Optionen" stand in the settings panel's free
// space: each shows its whole caption and covers no other control.
TEST_F(MainWindowTest, AddedButtons_Layout_CutsNoTextOff)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("drei.dic"));
    QWidget *panel = widget<QWidget>("gb_einstellungen");
    for (const char *name : {"tabelle", "uebersicht", "optionen"}) {
        SCOPED_TRACE(name);
        auto *button = widget<QPushButton>(name);
        // Being a direct child of the panel is what makes the comparisons with contentsRect() and
        // with the other children's rectangles meaningful.
        EXPECT_EQ(button->parentWidget(), panel);
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_TRUE(panel->contentsRect().contains(button->geometry()));
        EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty());
        for (const QWidget *other : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Plain isVisible() is enough here, because the settings panel is on screen until a
            // quiz is started.
            if (other == button || !other->isVisible())
                continue;
            // Labels are laid out as wide as their text.
            const QRect taken = qobject_cast<const QLabel *>(other) != nullptr
                                    ? QRect(other->pos(), other->sizeHint())
                                    : other->geometry();
            EXPECT_FALSE(button->geometry().intersects(taken)) << other->objectName().toStdString();
        }
    }
    EXPECT_TRUE(widget<QPushButton>("tabelle")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>("uebersicht")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>("optionen")->isEnabled());
}
