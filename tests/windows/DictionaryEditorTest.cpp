/*
 * Drives the dictionary editor through its real widgets and compares three views of the data: the
 * text in the fields, the list held by edited(), and the bytes on disk. A test writes its
 * dictionary before start(), then hands its steps to edit(), which runs them while the editor is
 * shown. Typed text first lives in the fields and reaches edited() when a button such as "next",
 * "neu" or "speichern" takes it over; the file changes on "speichern". Expectations placed after
 * edit() therefore see the main window's session as loaded again from the file. The harness object
 * dialogs records the message boxes, and its lists grow until a test clears shown.
 */
#include "DictionaryEditorFixture.h"

#include "DictionaryFile.h"
#include "EditorRules.h"
#include "PictureAssignment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>

#include <csignal>

#include <sys/resource.h>

// Moving between entries takes the fields over into the current entry first, even when there is
// nowhere to go. The test types before each move and then looks in edited(), because the fields
// alone would not show whether the text was kept.
TEST_F(EditorTest, Browse_ShowsEntriesStepsAndStaysAtTheEnds)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
        EXPECT_EQ(fieldText(e, "s1_eingabe"), QStringLiteral("Haus"));
        EXPECT_EQ(fieldText(e, "s2_eingabe"), QStringLiteral("house"));
        EXPECT_EQ(fieldText(e, "inf_eingabe"), QStringLiteral("Gebäude"));
        EXPECT_EQ(fieldText(e, "pic_eingabe"), QString());
        EXPECT_EQ(fieldText(e, "sprachbez1_eingabe"), QStringLiteral("[Deutsch]"));
        EXPECT_EQ(fieldText(e, "sprachbez2_eingabe"), QStringLiteral("[Englisch]"));
        EXPECT_EQ(in<QLabel>(e, "bildpfadlabel")->text(), toQString(session->location().bildpfad));

        // "<<" at the start stays, but takes the typed text over.
        type(e, "s2_eingabe", QStringLiteral("home"));
        press(e, "prev");
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
        EXPECT_EQ(e.edited().worte[0].s2, "home");

        type(e, "inf_eingabe", QStringLiteral("Wohnung"));
        press(e, "next");
        EXPECT_EQ(e.edited().worte[0].inf, "Wohnung");
        EXPECT_EQ(fieldText(e, "s1_eingabe"), QStringLiteral("Baum"));
        press(e, "next");
        // One press more than there are entries ahead: the three presses go from 0 to 1, to 2, and
        // then stay at 2, the last of three entries.
        press(e, "next");
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 2"));
        EXPECT_EQ(fieldText(e, "s1_eingabe"), QStringLiteral("Tür"));
        press(e, "prev");
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 1"));
        // The first entry now differs from the loaded file, so this raises the discard question.
        // No answer is queued for it, and the test relies on the harness then agreeing to discard.
        press(e, "abbrechen");
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(editorRuns, 1);
    // Left without saving: the main window shows the file as it was.
    EXPECT_EQ(session->dictionary().worte[0].s2, "house");
    // Raw bytes are compared: on disk the text is Latin-1 with CRLF line ends, while the constant
    // is a QString with bare "\n", hence the conversion of the expected side.
    EXPECT_EQ(bytes(QStringLiteral("a.dic")), kDreiEintraege.toLatin1().replace("\n", "\r\n"));
    // The picture folder is created on the first opening only.
    const QString notice = toQString(editor::folderCreatedNotice(session->location().bildpfad));
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{notice});
    EXPECT_TRUE(QFileInfo(toQString(session->location().bildpfad)).isDir());
    edit(QStringLiteral("a.dic"), [](DictionaryEditor &e) { e.close(); });
    EXPECT_EQ(editorRuns, 2);
    // The recorded boxes were not cleared between the two runs, so a count that is still 1 means
    // the second opening added no notice.
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")).size(), 1);
}

// Pins the window's layout, captions and keyboard behaviour to exact values, so moving a control
// or changing the tab order in the editor means changing the tables here as well.
TEST_F(EditorTest, Window_HasItsControlsKeyboardOrderAndNoDefaultButton)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        EXPECT_EQ(e.focusWidget(), in<QWidget>(e, "prev")); // the first of the keyboard order
        EXPECT_EQ(e.windowTitle(), QStringLiteral("DIC-Editor"));
        EXPECT_EQ(e.size(), QSize(796, 289));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        EXPECT_EQ(e.minimumSize(), e.maximumSize());
        // The caption is compared for push buttons alone. Controls that are not buttons carry
        // nullptr there, and an entry's text in this column has no effect unless the control is a
        // QPushButton.
        struct Control
        {
            const char *name;
            QRect geometry;
            const char *caption;
        };
        const Control controls[] = {
            {"gb_pic", {8, 0, 169, 185}, ""},
            {"s1_eingabe", {184, 24, 601, 21}, nullptr},
            {"s2_eingabe", {184, 64, 601, 21}, nullptr},
            {"inf_eingabe", {184, 104, 601, 21}, nullptr},
            {"pic_eingabe", {184, 144, 281, 21}, nullptr},
            {"pic_waehlen", {472, 144, 75, 21}, "wählen"},
            {"prev", {8, 200, 75, 25}, "<<"},
            {"bilderautom", {236, 200, 161, 25}, "Bilder automatisch zuweisen"},
            {"loeschen", {408, 200, 75, 25}, "löschen"},
            {"neu", {496, 200, 75, 25}, "neu"},
            {"next", {712, 200, 75, 25}, ">>"},
            {"Panel1", {0, 240, 800, 5}, nullptr},
            {"sprachbez1_eingabe", {112, 256, 121, 21}, nullptr},
            {"sprachbez2_eingabe", {344, 256, 121, 21}, nullptr},
            {"abbrechen", {624, 256, 75, 25}, "abbrechen"},
            {"speichern", {712, 256, 75, 25}, "speichern"},
        };
        for (const Control &c : controls) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(in<QWidget>(e, c.name)->geometry(), c.geometry);
            if (auto *button = qobject_cast<QPushButton *>(in<QWidget>(e, c.name))) {
                EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
                // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter
                // in a line edit would then press one of them. A button added to the editor needs
                // the property switched off too.
                EXPECT_FALSE(button->autoDefault());
                EXPECT_FALSE(button->isDefault());
            }
        }
        // The position alone is fixed here, because the control takes on the size of the picture
        // it shows and this entry has none.
        EXPECT_EQ(in<QWidget>(e, "i_pic")->pos(), QPoint(4, 8));
        const std::pair<const char *, const char *> labels[] = {
            {"L1", "Begriff (Sprache1):"},
            {"L2", "Begriff (Sprache2):"},
            {"Label1", "Beschreibung:"},
            {"Label2", "Bild:"},
            {"Label3", "Sprachbez. 1:"},
            {"Label4", "Sprachbez.2:"},
            {"notiz_pic", "(Bild klicken für Großansicht)"},
        };
        for (const auto &[name, caption] : labels) {
            SCOPED_TRACE(name);
            EXPECT_EQ(in<QLabel>(e, name)->text(), QString::fromUtf8(caption));
            EXPECT_TRUE(in<QLabel>(e, name)->font().bold());
        }
        EXPECT_EQ(in<QLabel>(e, "L1")->font().pointSize(), 10);
        EXPECT_EQ(in<QLabel>(e, "L1")->pos(), QPoint(184, 8));

        QStringList order;
        QWidget *w = in<QWidget>(e, "prev");
        // The focus chain is a ring that also holds labels, panels and the dialog itself. The walk
        // starts at "prev", keeps what the Tab key can reach inside this window, and ends on
        // coming round to "prev" again, so the expected list has to begin with that button.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &e && w != &e)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != in<QWidget>(e, "prev"));
        EXPECT_EQ(order.join(u' '),
                  QStringLiteral("prev i_pic next s1_eingabe s2_eingabe inf_eingabe pic_eingabe "
                                 "pic_waehlen bilderautom abbrechen speichern neu loeschen "
                                 "sprachbez1_eingabe sprachbez2_eingabe"));

        // Neither Enter nor Escape does anything special.
        field(e, "s1_eingabe")->setFocus();
        QTest::keyClick(field(e, "s1_eingabe"), Qt::Key_Return);
        // A plain QDialog rejects itself on Escape, which would close the editor in the middle of
        // an entry; the check below fails if that default comes back.
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
        // The close box closes it like "abbrechen".
        e.close();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(editorRuns, 1);
}

// The notice about a new picture folder opens over the main window, where
// the user is, although the editor is not on screen yet.
TEST_F(EditorTest, PictureFolderNotice_OpensCentredOverTheMainWindow)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    // Set before edit(), because the notice comes up while the editor is still being opened, ahead
    // of the queued steps.
    dialogs.showInformationBoxes = true;
    edit(QStringLiteral("a.dic"), [](DictionaryEditor &e) { e.close(); });
    // The picture folder lies beside the dictionary and takes its name with the dot replaced:
    // "a.dic" gives "a_dic".
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")),
              QStringList{QStringLiteral("Bildpfad: ") + path(QStringLiteral("a_dic")) +
                          QStringLiteral(" wurde angelegt!")});
    ASSERT_EQ(dialogs.informationBoxes.size(), 1u);
    const QPoint offset = dialogs.informationBoxes[0].center() - mainWindow->frameGeometry().center();
    // Centres are whole pixels, so halving odd sizes can shift them a little. The sum of both
    // distances may reach 2: an offset of (1, 1) passes, one of (2, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 2);
}

// Typing an entry, "neu", typing the next: every typed entry reaches the file.
TEST_F(EditorTest, NeuAfterTyping_KeepsEveryEntryAndSaveWritesFileBackupAndReloads)
{
    // The template is written byte for byte, so that the backup can be compared with the very same
    // bytes at the end. It has to be closed before start(), as buffered data might otherwise not
    // be on disk yet.
    QFile neu(path(QStringLiteral("neu.dic")));
    ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
    neu.write(dic::kTemplate.data(), qint64(dic::kTemplate.size()));
    neu.close();
    start();
    edit(QStringLiteral("neu.dic"), [&](DictionaryEditor &e) {
        // The template opens with one entry ready to be typed into. That is why the loop presses
        // "neu" for the second and third term but not for the first.
        EXPECT_EQ(e.edited().worte.size(), 1u);
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
        const QString terms[][2] = {{QStringLiteral("Haus"), QStringLiteral("house")},
                                    {QStringLiteral("Baum"), QStringLiteral("tree")},
                                    {QStringLiteral("Tür"), QStringLiteral("door")}};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                press(e, "neu");
                EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: %1").arg(i));
                EXPECT_TRUE(fieldText(e, "s1_eingabe").isEmpty());
            }
            type(e, "s1_eingabe", terms[i][0]);
            type(e, "s2_eingabe", terms[i][1]);
        }
        // "tree" is in the list because the last press of "neu" took it over. "door" is still
        // waiting in the fields, and it is "speichern" that has to bring it into the file.
        EXPECT_EQ(e.edited().worte[1].s2, "tree");
        type(e, "sprachbez1_eingabe", QStringLiteral("[Deutsch]"));
        type(e, "sprachbez2_eingabe", QStringLiteral("[Englisch]"));
        press(e, "speichern");
        EXPECT_FALSE(e.isVisible());
    });
    // Each of an entry's four fields is followed by a tab, empty ones included, so "Haus" and
    // "house" are followed by two more tabs. An empty line separates the labels from the entries,
    // and "\xfc" is "ü" in Latin-1.
    EXPECT_EQ(bytes(QStringLiteral("neu.dic")),
              QByteArray("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n"
                         "Haus\thouse\t\t\t\r\nBaum\ttree\t\t\t\r\nT\xfcr\tdoor\t\t\t\r\n"));
    // The backup holds the file as it was before this save. Its name is "dic.bak" whatever the
    // dictionary is called.
    EXPECT_EQ(bytes(QStringLiteral("dic.bak")), QByteArray(dic::kTemplate.data(), dic::kTemplate.size()));
    EXPECT_EQ(text("dc"), QStringLiteral("3 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[Deutsch]"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[Englisch]"));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// Runs the same steps for both answers and compares each result with ja, so one line covers
// "emptied after Ja" and "untouched after Nein".
TEST_F(EditorTest, Loeschen_EmptiesTheEntryAndItsPictureOnlyAfterJa)
{
    writeFile(QStringLiteral("a.dic"),
              QStringLiteral("[A]\t[B]\t[C]\n\nHaus\thouse\tGebäude\thaus.bmp\nBaum\ttree\n"));
    writePicture(QStringLiteral("a_dic/haus.bmp"));
    start();
    // "Nein" has to come first: its round saves the dictionary unchanged, which leaves both
    // entries and the picture name for the "Ja" round to delete.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja ? "Ja" : "Nein");
        dialogs.confirmAnswers = {ja};
        dialogs.shown.clear();
        edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
            EXPECT_TRUE(picture(e).hasPicture());
            press(e, "loeschen");
            EXPECT_EQ(dialogs.texts(QStringLiteral("confirm")),
                      QStringList{toQString(editor::kDeleteQuestion)});
            EXPECT_EQ(fieldText(e, "s1_eingabe").isEmpty(), ja);
            EXPECT_EQ(fieldText(e, "pic_eingabe").isEmpty(), ja);
            // Comparing with a default wortrec covers the whole entry, including parts that have
            // no check of their own above.
            EXPECT_EQ(e.edited().worte[0] == wortrec{}, ja);
            EXPECT_EQ(picture(e).hasPicture(), !ja);
            // The emptied entry keeps its place until saved.
            EXPECT_EQ(e.edited().worte.size(), 2u);
            EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
            press(e, "speichern");
        });
        // Saving drops the emptied entry: two entries in the editor become one in the reloaded
        // dictionary after "Ja", while after "Nein" both come back.
        EXPECT_EQ(session->dictionary().worte.size(), ja ? 1u : 2u);
    }
}

// A label is accepted when it starts with "[", ends with "]" and has something in between. Both
// labels must pass before anything is written.
TEST_F(EditorTest, Speichern_RefusesLabelsWithoutBracketsAndStaysOpen)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    const QByteArray before = bytes(QStringLiteral("a.dic"));
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        // One way to fail per row: nothing between the brackets, a blank after the closing one, no
        // opening one, no closing one, and no text at all. The last two rows break the second
        // label, so checking the first alone would not be enough.
        const std::pair<QString, QString> refused[] = {
            {QStringLiteral("[]"), QStringLiteral("[B]")},
            {QStringLiteral("[A] "), QStringLiteral("[B]")},
            {QStringLiteral("A]"), QStringLiteral("[B]")},
            {QStringLiteral("[A]"), QStringLiteral("[B")},
            {QStringLiteral("[A]"), QString()},
        };
        for (const auto &[one, two] : refused) {
            SCOPED_TRACE((one + u'|' + two).toStdString());
            dialogs.shown.clear();
            type(e, "sprachbez1_eingabe", one);
            type(e, "sprachbez2_eingabe", two);
            press(e, "speichern");
            EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
                      QStringList{toQString(editor::kLabelsRefused)});
            EXPECT_TRUE(e.isVisible());
            // The labels are taken over even when refused.
            EXPECT_EQ(e.edited().sprachbez1, toUtf8(one));
            EXPECT_EQ(bytes(QStringLiteral("a.dic")), before);
        }
        // The shortest form that passes, with one character between the brackets. It also lies
        // outside ASCII, so the save has to turn UTF-8 in memory into the single byte 0xE4 in the
        // file.
        type(e, "sprachbez1_eingabe", QStringLiteral("[ä]"));
        type(e, "sprachbez2_eingabe", QStringLiteral("[B]"));
        press(e, "speichern");
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(bytes(QStringLiteral("a.dic")).startsWith("[\xe4]\t[B]\t"));
}

// The file system refuses the write (a file size limit holds for root too):
// the warning comes, the file stays as it was, the editor keeps every edit.
TEST_F(EditorTest, FailedSave_KeepsTheEditorOpenAndTheFileIntact)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    const QByteArray before = bytes(QStringLiteral("a.dic"));
    // Long enough to break the limit set below: the new file outgrows the old one by nearly 4000
    // bytes, but only 1000 are allowed. A plain copy of the old file still fits.
    const QString longTerm(4000, QLatin1Char('x'));
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        field(e, "s1_eingabe")->setText(longTerm);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // The soft limit alone is lowered. A process without privileges may raise it again up to
        // the hard limit, but could not undo a lowered hard limit.
        small.rlim_cur = rlim_t(before.size() + 1000);
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored,
        // the signal leaves the write to fail with an error, which is the case under test.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        press(e, "speichern");
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Limit and handler go back before the assertions, since a failing ASSERT leaves the
        // lambda at once and would carry the limit into later tests.
        std::signal(SIGXFSZ, oldHandler);

        const QStringList warnings = dialogs.texts(QStringLiteral("warning"));
        ASSERT_EQ(warnings.size(), 1);
        // A failed save is reported with the kReadFailed text, whatever its name suggests. What
        // follows that text is left open here.
        EXPECT_TRUE(warnings[0].startsWith(toQString(dic::kReadFailed))) << warnings[0].toStdString();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(bytes(QStringLiteral("a.dic")), before);
        EXPECT_EQ(fieldText(e, "s1_eingabe"), longTerm);
        EXPECT_EQ(e.edited().worte[0].s1, toUtf8(longTerm));
        // Once the disk takes it, the same session saves.
        press(e, "speichern");
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(session->dictionary().worte[0].s1, toUtf8(longTerm));
    // The backup comes from the save that worked and still equals the original, so the failed
    // attempt left nothing damaged behind to be backed up.
    EXPECT_EQ(bytes(QStringLiteral("dic.bak")), before);
}

// Tabs separate the fields and line breaks the entries in the file, so either of them inside a
// field would split an entry when the file is read again.
TEST_F(EditorTest, Fields_TurnTabsAndLineBreaksIntoBlanks)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        QGuiApplication::clipboard()->setText(QStringLiteral("zwei\tSpalten\r\nund Zeilen\n"));
        for (const char *name : {"s1_eingabe", "inf_eingabe", "sprachbez1_eingabe"}) {
            SCOPED_TRACE(name);
            QLineEdit *f = field(e, name);
            f->clear();
            f->paste();
            // Each character is replaced by one blank and none are merged: the tab gives one,
            // "\r\n" gives two, and the final "\n" leaves one at the end.
            EXPECT_EQ(f->text(), QStringLiteral("zwei Spalten  und Zeilen "));
        }
        QLineEdit *s2 = field(e, "s2_eingabe");
        s2->clear();
        QTest::keyClicks(s2, QStringLiteral("a"));
        // Text that arrives through insert() takes another way in than the clipboard and has to be
        // cleaned as well.
        s2->insert(QStringLiteral("\tb"));
        EXPECT_EQ(s2->text(), QStringLiteral("a b"));
        press(e, "next");
        EXPECT_EQ(e.edited().worte[0].s1, "zwei Spalten  und Zeilen ");
        EXPECT_EQ(e.edited().worte[0].s2, "a b");
        e.close();
    });
}

// A click on the picture shows the entry's stored picture, not a typed name.
TEST_F(EditorTest, PictureClick_OpensTheViewerOnTheStoredPicture)
{
    writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nHaus\thouse\tGebäude\thaus.bmp\n"));
    writePicture(QStringLiteral("a_dic/haus.bmp"));
    start();
    QString viewerTitle;
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        // This name stays in the field without being taken over, so the entry still holds
        // "haus.bmp" when the picture is clicked.
        type(e, "pic_eingabe", QStringLiteral("anders.bmp"));
        // Placed at the front so that the next modal window, the viewer, gets this handler ahead
        // of others that may be waiting. The title is copied out because it is checked after the
        // editor has closed.
        dialogs.modalHandlers.push_front([&](QDialog &window) {
            EXPECT_EQ(&window, &mainWindow->pictureViewer());
            viewerTitle = window.windowTitle();
            return 0;
        });
        QTest::mouseClick(in<ImageControl>(e, "i_pic"), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(e.isVisible());
        e.close();
    });
    EXPECT_TRUE(viewerTitle.startsWith(toQString(session->location().bildpfad) + QStringLiteral("/haus.bmp")))
        << viewerTitle.toStdString();
}
