/*
 * Covers the ways a picture gets into an entry: chosen through "wählen", or assigned by
 * "bilderautom". Choosing is driven by a handler queued for the picture dialog before the button
 * is pressed; the editor then names a file from its own picture folder or copies one in from
 * elsewhere. The tests follow the result into the field, into edited(), into the shown picture and
 * into the files of the folder, as a name can be stored although no file was copied. Dictionaries
 * and pictures are put back or made anew between rows, since copies and saves stay on disk.
 */
#include "DictionaryEditorFixture.h"

#include "CraftedPictures.h"
#include "JpegWriter.h"
#include "PictureAssignment.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace {

QString qstr(std::string_view text)
{
    return toQString(text);
}

} // namespace

// "wählen": a picture in the picture folder is named, one from elsewhere is
// copied in under the entry's term in language 1 as typed.
TEST_F(EditorTest, Waehlen_NamesOrCopiesThePicture)
{
    // The upper-case extension is deliberate test data: the copy takes its base name from the term
    // but keeps the extension as spelled, giving "Katze.BMP".
    writePicture(QStringLiteral("fotos/katze.BMP"));
    writePicture(QStringLiteral("fotos/x.bmp"));
    start();
    struct Case
    {
        const char *name;
        QString s1;
        QString chosen; // relative to the program folder; "$" stands for the picture folder
        QString pic;
        QString copy; // the file expected in the picture folder, if any
        bool warning;
    };
    // Just the picture folder itself counts as inside: a file in its "sub" folder is copied like
    // one from elsewhere. When a copy fails, the warning comes but the name is stored all the
    // same, as the rows with a missing source and with a slash in the term show.
    const Case cases[] = {
        {"Inside",
         QStringLiteral("Katze"),
         QStringLiteral("$/drin.bmp"),
         QStringLiteral("drin.bmp"),
         {},
         false},
        {"InsideMissing",
         QStringLiteral("Katze"),
         QStringLiteral("$/fehlt.jpg"),
         QStringLiteral("fehlt.jpg"),
         {},
         false},
        {"Outside", QStringLiteral("Katze"), QStringLiteral("fotos/katze.BMP"), QStringLiteral("Katze.BMP"),
         QStringLiteral("Katze.BMP"), false},
        {"Subfolder", QStringLiteral("Katze"), QStringLiteral("$/sub/x.bmp"), QStringLiteral("Katze.bmp"),
         QStringLiteral("Katze.bmp"), false},
        {"MissingOutside",
         QStringLiteral("Katze"),
         QStringLiteral("fotos/fehlt.jpg"),
         QStringLiteral("Katze.jpg"),
         {},
         true},
        {"SlashInS1",
         QStringLiteral("sub/Katze"),
         QStringLiteral("fotos/x.bmp"),
         QStringLiteral("Katze.bmp"),
         {},
         true},
        {"EmptyS1", QString(), QStringLiteral("fotos/x.bmp"), QStringLiteral(".bmp"), QStringLiteral(".bmp"),
         false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dic = QStringLiteral("f%1.dic").arg(n);
        // The number is raised here, after both names have used it, so the first row works with
        // "f0.dic" and "f0_dic". A folder of its own keeps one row's copies out of the next row's
        // file list.
        const QString bilder = QStringLiteral("f%1_dic").arg(n++);
        writeFile(
            dic,
            QStringLiteral("[A]\t[B]\t[C]\n\n%1\tcat\n").arg(c.s1.isEmpty() ? QStringLiteral("-") : c.s1));
        writePicture(bilder + QStringLiteral("/drin.bmp"));
        writePicture(bilder + QStringLiteral("/sub/x.bmp"));
        // These dictionaries are written after start(), so the main window has to read its choice
        // again before edit() can pick the new one.
        mainWindow->dicwahllesen();
        dialogs.shown.clear();
        QString chosen = c.chosen;
        chosen.replace(QLatin1Char('$'), bilder);
        edit(dic, [&](DictionaryEditor &e) {
            if (c.s1.isEmpty()) {
                // An emptied term names the copy by its extension alone.
                type(e, "s1_eingabe", QString());
                // "<<" on the first entry moves nowhere but takes the fields over, which stores
                // the emptied term before the picture is chosen.
                press(e, "prev");
            }
            // Typed and not taken over by browsing, so finding it in the entry below shows that
            // choosing a picture takes the other fields along.
            type(e, "inf_eingabe", QStringLiteral("getippt"));
            choosePicture(path(chosen));
            press(e, "pic_waehlen");
            EXPECT_EQ(fieldText(e, "pic_eingabe"), c.pic);
            EXPECT_EQ(e.edited().worte[0].pic, toUtf8(c.pic));
            EXPECT_EQ(e.edited().worte[0].inf, "getippt");
            // Whether a picture can be shown depends on the file being there under the stored
            // name. After the failed copy for "sub/Katze" the name "Katze.bmp" is stored, yet no
            // such file exists and the control stays empty.
            const bool shown = QFileInfo::exists(path(bilder + u'/' + c.pic));
            EXPECT_EQ(picture(e).hasPicture(),
                      shown && c.pic.endsWith(QStringLiteral("bmp"), Qt::CaseInsensitive));
            e.close();
        });
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")).count(qstr(editor::kCopyFailed)),
                  c.warning ? 1 : 0);
        // The copy made for an empty term is called ".bmp". Names with a leading dot are hidden on
        // Unix, and entryList() leaves them out unless QDir::Hidden is given.
        QStringList files = QDir(path(bilder)).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("drin.bmp"));
        EXPECT_EQ(files, c.copy.isEmpty() ? QStringList{} : QStringList{c.copy});
        if (!c.copy.isEmpty()) {
            // Equal bytes mean that the picture was copied as a file, not decoded and written
            // again.
            EXPECT_EQ(bytes(bilder + u'/' + c.copy), bytes(chosen));
        }
    }
    // "f5" belongs to the row with the slash in its term. Its "sub" folder does exist, so a copy
    // using the term as a path would have succeeded there and gone unnoticed in the list of files
    // above.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("f5_dic/sub/Katze.bmp"))));
}

// The usual way to enter words with pictures: "neu", the terms, "wählen".
// Each copy is named by the term typed, so one picture never replaces another.
TEST_F(EditorTest, WaehlenForNewEntries_NamesEachCopyByItsTypedTerm)
{
    writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nHaus\thouse\n"));
    // The two pictures differ in shape, so their files differ as well, and a copy that ended up
    // under the wrong name would fail the byte comparison.
    writePicture(QStringLiteral("fotos/katze.bmp"), QSize(20, 10));
    writePicture(QStringLiteral("fotos/hund.bmp"), QSize(10, 20));
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        for (const char *term : {"Katze", "Hund"}) {
            press(e, "neu");
            type(e, "s1_eingabe", QString::fromLatin1(term));
            // Chosen while the term is still just typed text: the copy has to take its name from
            // the field, not from the entry as last stored.
            choosePicture(path(QStringLiteral("fotos/%1.bmp").arg(QString::fromLatin1(term).toLower())));
            press(e, "pic_waehlen");
        }
        EXPECT_EQ(e.edited().worte[1].pic, "Katze.bmp");
        EXPECT_EQ(e.edited().worte[2].pic, "Hund.bmp");
        e.close();
    });
    EXPECT_EQ(bytes(QStringLiteral("a_dic/Katze.bmp")), bytes(QStringLiteral("fotos/katze.bmp")));
    EXPECT_EQ(bytes(QStringLiteral("a_dic/Hund.bmp")), bytes(QStringLiteral("fotos/hund.bmp")));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// PNG, GIF and WebP are taken as JPEG and bitmaps are; a file that is there
// but cannot be shown, whatever its kind, is refused with a warning: nothing
// named, nothing copied.
TEST_F(EditorTest, Waehlen_TakesPngGifAndWebpAndRefusesWhatCannotBeShown)
{
    const QString invalid = QStringLiteral("Bild ist ungültig oder zu groß!");
    writePicture(QStringLiteral("fotos/bild.png"));
    writePicture(QStringLiteral("fotos/bild.webp"));
    ASSERT_TRUE(::writeFile(path(QStringLiteral("fotos/bild.gif")), crafted::greenGif(20, 10)));
    // The header claims 30000 by 30000 pixels, which at four bytes each would need 3.6 GB once
    // decoded. The picture has to be refused although the file itself is small.
    ASSERT_TRUE(
        ::writeFile(path(QStringLiteral("fotos/gross.png")), crafted::pngClaiming(30000, 30000, 1000)));
    ASSERT_TRUE(::writeFile(path(QStringLiteral("fotos/kaputt.webp")), QByteArray("RIFF, nothing more")));
    writePicture(QStringLiteral("fotos/bitmap.ico")); // a bitmap, named as an icon
    // Begins with the two bytes that open a JPEG file and then breaks off, so a look at the start
    // alone would take it for a picture.
    ASSERT_TRUE(::writeFile(path(QStringLiteral("fotos/kaputt.jpg")), QByteArray("\xff\xd8 nothing more")));
    writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nKatze\tcat\tTier\talt.bmp\n"));
    writePicture(QStringLiteral("a_dic/alt.bmp"));
    // A signature with nothing behind it, placed inside the picture folder. A missing file there
    // may be named, but one that is present and cannot be shown is refused, even though no copy is
    // involved.
    ASSERT_TRUE(::writeFile(path(QStringLiteral("a_dic/drin.gif")), QByteArray("GIF89a")));
    start();
    struct Case
    {
        const char *chosen;
        const char *pic; // stored afterwards
        bool refused;
    };
    const Case cases[] = {
        {"fotos/bild.png", "Katze.png", false}, {"fotos/bild.webp", "Katze.webp", false},
        {"fotos/bild.gif", "Katze.gif", false}, {"fotos/gross.png", "alt.bmp", true},
        {"fotos/kaputt.webp", "alt.bmp", true}, {"fotos/bitmap.ico", "alt.bmp", true},
        {"fotos/kaputt.jpg", "alt.bmp", true},  {"a_dic/drin.gif", "alt.bmp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.shown.clear();
        edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
            choosePicture(path(QString::fromLatin1(c.chosen)));
            press(e, "pic_waehlen");
            EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
                      c.refused ? QStringList{invalid} : QStringList{});
            EXPECT_EQ(e.edited().worte[0].pic, c.pic);
            EXPECT_EQ(fieldText(e, "pic_eingabe"), QString::fromLatin1(c.pic));
            // Holds for both outcomes: an accepted picture is shown at once, and after a refusal
            // the old "alt.bmp" is still there.
            EXPECT_TRUE(picture(e).hasPicture());
            if (!c.refused) {
                EXPECT_EQ(picture(e).size(), QSize(20, 10));
            }
            press(e, "speichern");
        });
        QStringList files = QDir(path(QStringLiteral("a_dic"))).entryList(QDir::Files);
        // Both files were put there by the test itself, so what remains in the list is what
        // "wählen" copied. The clean-up below deletes from this same list and relies on them being
        // gone from it.
        files.removeAll(QStringLiteral("alt.bmp"));
        files.removeAll(QStringLiteral("drin.gif"));
        EXPECT_EQ(files, c.refused ? QStringList{} : QStringList{QString::fromLatin1(c.pic)});
        // The next case starts from the old picture again.
        for (const QString &copy : files)
            QFile::remove(path(QStringLiteral("a_dic/") + copy));
        // The steps end with "speichern", so an accepted row has stored its new name in the file;
        // writing it again restores "alt.bmp" for the next row.
        writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nKatze\tcat\tTier\talt.bmp\n"));
    }
}

// The dialog offers the picture filters, opens in the picture folder each
// time, remembers filter and file name, previews and may be cancelled.
TEST_F(EditorTest, PictureDialog_FiltersPreviewsAndRemembersTheLastChoice)
{
    writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nKatze\tcat\n"));
    writePicture(QStringLiteral("a_dic/bild.jpg"));
    writePicture(QStringLiteral("a_dic/bild.bmp"));
    writePicture(QStringLiteral("fotos/x.bmp"));
    start();
    const QStringList filters = PictureDialog::filterLabels();
    ASSERT_EQ(filters.size(), 7);
    EXPECT_EQ(filters[0],
              QStringLiteral("Alle Dateien (*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.webp;*.ico;*.emf;*.wmf)"));
    EXPECT_EQ(filters[3], QStringLiteral("Bitmaps (*.bmp)"));
    EXPECT_EQ(filters[6], QStringLiteral("Metadateien (*.wmf)"));

    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        const QString bildpfad = toQString(session->location().bildpfad);
        // QFileSystemModel reads folders in the background and applies its filters later, so a
        // single look may come too early. Where the list is about to change, the callers poll this
        // through qWaitFor(). Comparing the path read back makes sure that the index stands for
        // the file asked for.
        auto listed = [](QFileDialog &d, const QString &file) {
            auto *model = d.findChild<QFileSystemModel *>();
            const QModelIndex index = model->index(file);
            return index.isValid() && model->filePath(index) == file;
        };
        dialogs.modalHandlers.push_front([&](QDialog &window) {
            auto &d = static_cast<PictureDialog &>(window);
            EXPECT_EQ(d.nameFilters(), filters);
            EXPECT_EQ(d.selectedNameFilter(), filters[0]);
            EXPECT_EQ(d.directory().absolutePath(), bildpfad);
            EXPECT_TRUE(d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text().isEmpty());
            // The first filter shows every picture kind.
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed(d, bildpfad + QStringLiteral("/bild.jpg")); }));
            EXPECT_TRUE(listed(d, bildpfad + QStringLiteral("/bild.bmp")));
            // The user picks "Bitmaps (*.bmp)".
            auto *types = d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            types->setCurrentIndex(3);
            // Setting the index in code does not emit the signals that Qt sends for a user's
            // choice. Both are sent by hand, so the dialog reacts whichever of them it is
            // connected to.
            emit types->activated(3);
            emit types->textActivated(types->itemText(3));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !listed(d, bildpfad + QStringLiteral("/bild.jpg")); }));
            // Checked after the JPEG has gone, when the new filter is known to be at work; before
            // that, the bitmap would be listed under either filter.
            EXPECT_TRUE(listed(d, bildpfad + QStringLiteral("/bild.bmp")));
            // The cursor on a picture previews it.
            auto *view = d.findChild<QListView *>(QStringLiteral("listView"));
            auto *model = d.findChild<QFileSystemModel *>();
            view->setCurrentIndex(model->index(bildpfad + QStringLiteral("/bild.bmp")));
            // The preview may follow the cursor with a delay, so the test waits for a pixmap
            // instead of looking once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !d.preview().pixmap().isNull(); }));
            enterFileName(d, path(QStringLiteral("fotos/x.bmp")));
            return int(QDialog::Accepted);
        });
        press(e, "pic_waehlen");
        EXPECT_EQ(e.edited().worte[0].pic, "Katze.bmp");

        type(e, "s2_eingabe", QStringLiteral("getippt"));
        dialogs.modalHandlers.push_front([&](QDialog &window) {
            auto &d = static_cast<PictureDialog &>(window);
            // The second opening keeps the bitmap filter and the bare name "x.bmp", but not the
            // folder: that file came from "fotos", while the dialog starts in the picture folder
            // again.
            EXPECT_EQ(d.selectedNameFilter(), filters[3]);
            EXPECT_EQ(d.directory().absolutePath(), bildpfad);
            EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                      QStringLiteral("x.bmp"));
            // A remembered file name alone shows no preview; the cursor has to be on a file first.
            EXPECT_TRUE(d.preview().pixmap().isNull());
            return int(QDialog::Rejected);
        });
        press(e, "pic_waehlen");
        // Cancelled: the typed text is neither taken over nor replaced.
        EXPECT_EQ(fieldText(e, "s2_eingabe"), QStringLiteral("getippt"));
        EXPECT_EQ(e.edited().worte[0].s2, "cat");
        e.close();
    });
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// The dialog opens wide enough for its preview beside the files and for
// every column of the detailed list with its whole heading.
TEST_F(EditorTest, PictureDialog_ShowsPreviewAndColumnsUncut)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        dialogs.modalHandlers.push_front([&](QDialog &window) {
            auto &d = static_cast<PictureDialog &>(window);
            // The headings belong to the detailed view, so the dialog is switched to it before its
            // columns are measured.
            d.setViewMode(QFileDialog::Detail);
            auto *details = d.findChild<QTreeView *>(QStringLiteral("treeView"));
            // Preview and list may sit in different parents, and their own coordinates cannot be
            // compared. Both rectangles are mapped into the dialog's coordinates first.
            const auto within = [&](const QWidget &w) { return QRect(w.mapTo(&d, QPoint()), w.size()); };
            EXPECT_TRUE(d.rect().contains(within(d.preview())));
            EXPECT_FALSE(within(d.preview()).intersects(within(*details)));
            const QHeaderView *header = details->header();
            for (int column = 0; column < header->count(); ++column)
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
            // The columns together must fit into the visible width, since wide enough columns
            // could still be cut off behind a horizontal scroll bar.
            EXPECT_LE(header->length(), details->viewport()->width());
            return int(QDialog::Rejected);
        });
        press(e, "pic_waehlen");
        e.close();
    });
}

// Among the pictures that exist for an entry, the last candidate wins: "Haus" has Haus.jpg and
// house.bmp and gets house.bmp, and "Baum" has both kinds and gets Baum.bmp. "Katze" has no match
// and keeps "alt.bmp" instead of losing it.
TEST_F(EditorTest, BilderAutom_AssignsTheLastExistingCandidateAfterJa)
{
    writeFile(QStringLiteral("a.dic"),
              QStringLiteral("[A]\t[B]\t[C]\n\nKatze\tcat\tTier\talt.bmp\nHaus\thouse\nBaum\ttree\n"));
    writePicture(QStringLiteral("a_dic/Haus.jpg"));
    writePicture(QStringLiteral("a_dic/house.bmp"));
    writePicture(QStringLiteral("a_dic/Baum.jpg"));
    writePicture(QStringLiteral("a_dic/Baum.bmp"));
    writePicture(QStringLiteral("a_dic/alt.bmp"));
    start();
    // The dictionary is written once for both rounds. That works because each round ends with
    // close() and without saving, so the assignments never reach the file.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja ? "Ja" : "Nein");
        dialogs.shown.clear();
        dialogs.confirmAnswers = {ja};
        edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
            press(e, "next");
            type(e, "inf_eingabe", QStringLiteral("getippt"));
            press(e, "bilderautom");
            EXPECT_EQ(dialogs.texts(QStringLiteral("confirm")),
                      QStringList{toQString(editor::autoassignQuestion(session->location().bildpfad))});
            // After "Ja" the editor goes back to the first entry, which is why the fields below
            // show the description "Tier" from there. After "Nein" it stays on the second entry
            // with the typed text untouched.
            EXPECT_EQ(position(e), ja ? QStringLiteral("aktueller Datensatz: 0")
                                      : QStringLiteral("aktueller Datensatz: 1"));
            // Typed text is taken over before, never thrown away.
            EXPECT_EQ(e.edited().worte[1].inf, ja ? "getippt" : "");
            EXPECT_EQ(fieldText(e, "inf_eingabe"), ja ? QStringLiteral("Tier") : QStringLiteral("getippt"));
            EXPECT_EQ(e.edited().worte[0].pic, "alt.bmp");
            // With "Nein" neither this name nor the typed description is stored; the question is
            // answered before the editor takes the fields over.
            EXPECT_EQ(e.edited().worte[1].pic, ja ? "house.bmp" : "");
            EXPECT_EQ(e.edited().worte[2].pic, ja ? "Baum.bmp" : "");
            // Follows from the entry on display: the first has "alt.bmp" in the folder, while the
            // second has no picture name as long as nothing was assigned.
            EXPECT_EQ(picture(e).hasPicture(), ja);
            e.close();
        });
        EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
    }
}
