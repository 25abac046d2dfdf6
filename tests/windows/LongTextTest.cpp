#include "DictionaryEditorFixture.h"

#include "PictureAssignment.h"

#include <QRadioButton>

namespace {

const QString kSentence =
    QStringLiteral("captain of the Danube steamship company and some more words to make it long enough");

// Ten megabytes in one field: a dictionary line has no length limit.
QString huge()
{
    return QStringLiteral("lang ").repeated(2'000'000);
}

} // namespace

// A question wider than its field shows its beginning; a question or a
// direction of megabytes is laid out only as far as the window shows it.
TEST_F(MainWindowTest, LongTexts_ShowTheirBeginningAndOnlyWhatFits)
{
    writeFile(QStringLiteral("lang.dic"), QLatin1Char('[') + huge() +
                                              QStringLiteral("]\t[Englisch]\t[]\n\n") +
                                              QStringLiteral("Kapitän\t") + kSentence + QLatin1Char('\n') +
                                              QStringLiteral("Wort\t") + huge() + QLatin1Char('\n'));
    start();
    choose(QStringLiteral("lang.dic"));
    const QRadioButton *direction = widget<QRadioButton>("abfr1");
    EXPECT_TRUE(direction->text().startsWith(QStringLiteral("[lang lang")));
    EXPECT_LE(direction->text().size(), mainWindow->width());

    click("starten"); // two entries are asked in their order
    const QLineEdit *frage = widget<QLineEdit>("frage");
    EXPECT_EQ(frage->text(), kSentence);
    EXPECT_GT(frage->fontMetrics().horizontalAdvance(kSentence), frage->width());
    EXPECT_EQ(frage->cursorPosition(), 0);

    QTest::keyClick(widget<QLineEdit>("antwort"), Qt::Key_Return);
    EXPECT_TRUE(huge().startsWith(frage->text()));
    EXPECT_GE(frage->fontMetrics().horizontalAdvance(frage->text()), frage->width());
    EXPECT_LE(frage->text().size(), frage->width());
    EXPECT_EQ(frage->cursorPosition(), 0);
}

// Every field of the editor shows the beginning of its text, and the
// position reads whole at the right margin however large the dictionary.
TEST_F(EditorTest, LongTexts_ShowTheirBeginningAndThePositionStaysWhole)
{
    const QString longLabel = QStringLiteral("[Deutsch, wie man es in Wien spricht]");
    const QString longText = kSentence + QLatin1Char(' ') + kSentence;
    writeFile(QStringLiteral("a.dic"), longLabel + QLatin1Char('\t') + longLabel +
                                           QStringLiteral("\t[]\n\n") + longText + QLatin1Char('\t') +
                                           longText + QLatin1Char('\t') + longText + QLatin1Char('\t') +
                                           longText + QLatin1Char('\n'));
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        for (const char *name : {"s1_eingabe", "s2_eingabe", "inf_eingabe", "pic_eingabe",
                                 "sprachbez1_eingabe", "sprachbez2_eingabe"}) {
            SCOPED_TRACE(name);
            const QLineEdit *f = field(e, name);
            EXPECT_GT(f->fontMetrics().horizontalAdvance(f->text()), f->width());
            EXPECT_EQ(f->cursorPosition(), 0);
        }

        e.close();
    });
    EXPECT_EQ(editorRuns, 1);

    // The position of the 100,001st entry, which "neu" makes after 100,000.
    QString many = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n");
    for (int i = 0; i < 100'000; ++i)
        many += QStringLiteral("w%1\tv\t\t\t\n").arg(i);
    writeFile(QStringLiteral("viele.dic"), many);
    mainWindow->dicwahllesen();
    edit(QStringLiteral("viele.dic"), [&](DictionaryEditor &e) {
        press(e, "neu");
        const QLabel *pos = in<QLabel>(e, "poslabel");
        EXPECT_EQ(pos->text(), QStringLiteral("aktueller Datensatz: 100000"));
        EXPECT_LE(pos->sizeHint().width(), pos->width());
        EXPECT_EQ(pos->geometry().right(), field(e, "s1_eingabe")->geometry().right());
        for (const QWidget *other : e.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == pos || other->isWindow() || !other->isVisible())
                continue;
            EXPECT_FALSE(pos->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
        e.close();
    });
    EXPECT_EQ(editorRuns, 2);
}

// A field of megabytes, which only a file brings, shows what its room can
// show and cannot be edited; the entry and the label keep the whole text
// through stepping and saving, while ordinary fields stay editable and whole.
TEST_F(EditorTest, TextsTooLongToEdit_ShowTheirBeginningReadOnlyAndAreSavedWhole)
{
    const QString label = QLatin1Char('[') + huge() + QLatin1Char(']');
    writeFile(QStringLiteral("lang.dic"), label + QStringLiteral("\t[Englisch]\t[]\n\nHaus\t") + huge() +
                                              QStringLiteral("\tGebaeude\nBaum\ttree\n"));
    start();
    edit(QStringLiteral("lang.dic"), [&](DictionaryEditor &e) {
        const std::pair<const char *, QString> tooLong[] = {{"s2_eingabe", huge()},
                                                            {"sprachbez1_eingabe", label}};
        for (const auto &[name, whole] : tooLong) {
            SCOPED_TRACE(name);
            const QLineEdit *f = field(e, name);
            EXPECT_TRUE(f->isReadOnly());
            EXPECT_TRUE(whole.startsWith(f->text()));
            EXPECT_LE(f->text().size(), f->width());
            EXPECT_EQ(f->cursorPosition(), 0);
            EXPECT_EQ(f->toolTip(),
                      QStringLiteral("Text zu lang zum Bearbeiten: %1 Zeichen")
                          .arg(whole == label ? QStringLiteral("10.000.002") : QStringLiteral("10.000.000")));
            EXPECT_EQ(f->accessibleDescription(), f->toolTip());
        }
        const std::pair<const char *, QString> ordinary[] = {
            {"s1_eingabe", QStringLiteral("Haus")},
            {"inf_eingabe", QStringLiteral("Gebaeude")},
            {"sprachbez2_eingabe", QStringLiteral("[Englisch]")}};
        for (const auto &[name, text] : ordinary) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(field(e, name)->isReadOnly());
            EXPECT_EQ(fieldText(e, name), text);
            EXPECT_TRUE(field(e, name)->toolTip().isEmpty());
        }

        type(e, "s1_eingabe", QStringLiteral("Haeuser"));
        press(e, "next");
        // The next entry's ordinary text is editable again.
        EXPECT_FALSE(field(e, "s2_eingabe")->isReadOnly());
        EXPECT_EQ(fieldText(e, "s2_eingabe"), QStringLiteral("tree"));
        EXPECT_TRUE(field(e, "s2_eingabe")->accessibleDescription().isEmpty());
        press(e, "prev");
        EXPECT_TRUE(field(e, "s2_eingabe")->isReadOnly());
        EXPECT_EQ(fieldText(e, "s1_eingabe"), QStringLiteral("Haeuser"));
        type(e, "sprachbez2_eingabe", QStringLiteral("[Englisch, britisch]"));
        press(e, "speichern");
        EXPECT_FALSE(e.isVisible());
    });
    const QByteArray saved = (label +
                              QStringLiteral("\t[Englisch, britisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n"
                                             "Haeuser\t") +
                              huge() + QStringLiteral("\tGebaeude\t\t\r\nBaum\ttree\t\t\t\r\n"))
                                 .toLatin1();
    EXPECT_TRUE(bytes(QStringLiteral("lang.dic")) == saved); // not EXPECT_EQ: it would print megabytes
    EXPECT_EQ(editorRuns, 1);
}

// Neither the picture choice nor "löschen" takes the shown part of a text
// too long to edit: the copy is named by the whole term, and "löschen"
// empties the whole entry, whose fields are editable again.
TEST_F(EditorTest, TextsTooLongToEdit_NamePicturesWholeAndAreEmptiedByLoeschen)
{
    writeFile(QStringLiteral("lang.dic"),
              QStringLiteral("[A]\t[B]\t[C]\n\n") + huge() + QStringLiteral("\tcat\n"));
    writePicture(QStringLiteral("fotos/katze.bmp"));
    start();
    dialogs.confirmAnswers = {true};
    edit(QStringLiteral("lang.dic"), [&](DictionaryEditor &e) {
        choosePicture(path(QStringLiteral("fotos/katze.bmp")));
        press(e, "pic_waehlen");
        // No file name holds ten megabytes.
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")).count(toQString(editor::kCopyFailed)), 1);
        EXPECT_TRUE(e.edited().worte[0].s1 == toUtf8(huge()));
        EXPECT_TRUE(e.edited().worte[0].pic == toUtf8(huge() + QStringLiteral(".bmp")));
        EXPECT_TRUE(field(e, "pic_eingabe")->isReadOnly());
        EXPECT_LE(fieldText(e, "pic_eingabe").size(), field(e, "pic_eingabe")->width());

        press(e, "loeschen");
        EXPECT_TRUE(e.edited().worte[0] == wortrec{});
        for (const char *name : {"s1_eingabe", "s2_eingabe", "inf_eingabe", "pic_eingabe"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(field(e, name)->isReadOnly());
            EXPECT_TRUE(fieldText(e, name).isEmpty());
            EXPECT_TRUE(field(e, name)->toolTip().isEmpty());
        }
        e.close();
    });
    EXPECT_EQ(QDir(path(QStringLiteral("lang_dic"))).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(editorRuns, 1);
}
