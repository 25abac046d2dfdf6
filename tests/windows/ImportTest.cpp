/*
 * Plays the import of word lists through the main window, with every dialog answered from a
 * script. A test places a list outside the program folder, queues answers for the file, the
 * question about the first row and the name, and clicks the button. It then compares the recorded
 * dialogs, the program folder and the selection in the window. Successful imports must leave a new
 * dictionary, chosen and loaded; refused ones must leave the folder and the selection as they
 * were.
 */
#include "MainWindowFixture.h"

#include "DictionaryFile.h"
#include "ImportWarnings.h"
#include "NewDictionaryName.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The macro has to be a string literal supplied by the build, as it is joined to "/import/" by the
// preprocessor's neighbouring-literal rule.
const QString kFixtures = QStringLiteral(MERKULON_FIXTURES "/import/");

// The open dialog as recorded: title, then the filters, separated by "|".
const QString kOpenFile = QStringLiteral("Wortliste importieren|Wortlisten (*.kvtml *.csv *.tsv *.txt)|KVTML "
                                         "(*.kvtml)|CSV (*.csv)|Text (*.txt *.tsv)|Alle Dateien (*)");

// The name prompt as recorded, with the proposed name as its last part.
QString prompted(const QString &preset)
{
    return QStringLiteral("neues Dic anlegen|Bitte Namen eingeben:|") + preset;
}

// Empty for an unreadable file as well as for an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window with a folder of word lists beside its program folder.
class ImportTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(lists.isValid());
    }

    // Writes the bytes unchanged, with no conversion of encoding or line ends, and returns the
    // full path for use as a dialog answer. The file is closed, and so flushed, on return.
    QString list(const QString &name, const QByteArray &bytes)
    {
        QFile file(lists.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Hidden entries are included. QDir sorts by name ignoring case unless told otherwise, which
    // is why "alt.dic" is expected before "Englisch 1.dic".
    QStringList programFolder() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QStringList kinds() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            out << s.kind;
        return out;
    }

    // Lies outside the program folder, so the lists never appear in programFolder().
    QTemporaryDir lists;
};

TEST_F(ImportTest, Button_StandsLeftOfNeuAnlAsWideAsItsText)
{
    start();
    auto *button = widget<QPushButton>("importieren");
    EXPECT_EQ(button->parentWidget(), widget<QGroupBox>("gb_einstellungen"));
    // At 432, 64, 89 x 25, widened to the left where its text needs more.
    EXPECT_EQ(button->geometry().right(), 432 + 89 - 1);
    EXPECT_EQ(button->y(), 64);
    EXPECT_EQ(button->height(), 25);
    // QRect::right() is x + width - 1, here 520. With that edge fixed, a text wider than 89 pixels
    // moves the left edge, and the button cannot run into "neu", which starts at 528.
    EXPECT_GE(button->width(), std::max(89, button->sizeHint().width()));
    EXPECT_EQ(button->text(), QStringLiteral("importieren"));
    EXPECT_EQ(widget<QPushButton>("neu")->geometry(), QRect(528, 64, 89, 25));
}

// The whole road: the file dialog, the name proposed from the file, the
// dictionary written, chosen and loaded, and what was taken over told once.
TEST_F(ImportTest, Importieren_WritesChoosesAndLoadsTheNewDictionary)
{
    writeFile(QStringLiteral("alt.dic"), kDreiEintraege);
    start();
    dialogs.openFileAnswers = {kFixtures + QStringLiteral("spreadsheet-1252-semicolon.csv")};
    dialogs.promptAnswers = {QStringLiteral("Englisch 1")};
    int modals = 0;
    // The comma expression counts the window and returns 0 as its result. Any modal window without
    // a handler of its own, such as an editor opening, would raise the count.
    dialogs.defaultModalHandler = [&](QDialog &) { return ++modals, 0; };
    click("importieren");

    EXPECT_EQ(kinds(), (QStringList{QStringLiteral("openFile"), QStringLiteral("prompt"),
                                    QStringLiteral("information")}));
    EXPECT_EQ(dialogs.shown[0].text, kOpenFile);
    EXPECT_EQ(dialogs.shown[1].text, prompted(QStringLiteral("spreadsheet-1252-semicolon")));
    // Skipped lines are counted by reason, and the 3 covers only the entries taken over.
    EXPECT_EQ(dialogs.shown[2].text,
              QStringLiteral("3 Einträge importiert.\n\r1 Zeile ohne ersten Begriff "
                             "übersprungen\n\r1 Zeile ohne zweiten Begriff übersprungen"));
    // The expected dictionary lies beside the list in the fixtures and is compared byte for byte.
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("Englisch 1.dic"))),
              contentOf(kFixtures + QStringLiteral("spreadsheet-1252-semicolon.dic")));
    // No picture folder, no editor.
    EXPECT_EQ(programFolder(), (QStringList{QStringLiteral("alt.dic"), QStringLiteral("Englisch 1.dic")}));
    EXPECT_EQ(modals, 0);
    // The name was typed without an ending; ".dic" is added by the import.
    EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("Englisch 1.dic"));
    EXPECT_EQ(session->location().dicpfad, toUtf8(folder.filePath(QStringLiteral("Englisch 1.dic"))));
    EXPECT_EQ(text("dc"), QStringLiteral("3 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[Deutsch]"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[Englisch]"));
}

// A first row that may be labels or an entry is the user's to decide.
TEST_F(ImportTest, Importieren_AsksWhetherAnUncertainFirstRowNamesTheLanguages)
{
    const QString table = list(QStringLiteral("Lektion.csv"), "Wort;Übersetzung\nHaus;house\nBaum;tree\n");
    start();
    struct Case
    {
        // The answer to the question about the first row.
        bool ja;
        QString name;
        QByteArray file;
    };
    // With yes the row becomes the labels and two entries remain. With no the labels are Sprache1
    // and Sprache2, and "Wort" with "Übersetzung" becomes the first of three entries.
    const Case cases[] = {
        {true, QStringLiteral("ja"),
         "[Wort]\t[Übersetzung]\t[Beschreibung]\t[Bild]\t\r\n\r\nHaus\thouse\t\t\t\r\nBaum\ttree\t\t\t\r\n"},
        {false, QStringLiteral("nein"),
         "[Sprache1]\t[Sprache2]\t[Beschreibung]\t[Bild]"
         "\t\r\n\r\nWort\tÜbersetzung\t\t\t\r\nHaus\thouse\t\t\t\r\n"
         "Baum\ttree\t\t\t\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.shown.clear();
        dialogs.openFileAnswers = {table};
        dialogs.confirmAnswers = {c.ja};
        // The same list is imported twice, so each case needs its own name; one already taken
        // would be refused.
        dialogs.promptAnswers = {c.name};
        click("importieren");
        EXPECT_EQ(kinds(), (QStringList{QStringLiteral("openFile"), QStringLiteral("confirm"),
                                        QStringLiteral("prompt"), QStringLiteral("information")}));
        EXPECT_EQ(
            dialogs.shown[1].text,
            QStringLiteral("Enthält die erste Zeile die Namen der beiden Sprachen?\n\r\"Wort\" und "
                           "\"Übersetzung\"\n\rJa: sie werden die Abfragerichtungen. Nein: die Zeile wird "
                           "der erste Eintrag."));
        EXPECT_EQ(dialogs.shown[2].text, prompted(QStringLiteral("Lektion")));
        // Windows-1252, as "Ü" fits.
        EXPECT_EQ(contentOf(folder.filePath(c.name + QStringLiteral(".dic"))),
                  QString::fromUtf8(c.file).toLatin1());
        EXPECT_EQ(mainWindow->dicwahl().currentText(), c.name + QStringLiteral(".dic"));
    }
}

// What cannot be imported is said once, and nothing is written or chosen.
TEST_F(ImportTest, Importieren_RefusesWithOneWarningAndWritesNothing)
{
    writeFile(QStringLiteral("Vokabeln.dic"), kDreiEintraege);
    // These labels are recognised without a question: the cases using this list expect the prompt
    // straight after the file dialog.
    const QString good = list(QStringLiteral("Vokabeln.csv"), "Deutsch;Englisch\nHaus;house\n");
    start();
    // Taken after start(), so anything the start itself creates is part of the expected state.
    const QStringList before = programFolder();
    struct Case
    {
        const char *name;
        std::optional<QString> file;
        // No value means the prompt was cancelled, an empty string that it was confirmed with
        // nothing typed. Both end the import without a warning.
        std::optional<QString> typed;
        QStringList kinds;
        QString warning;
    };
    const QString openFile = QStringLiteral("openFile");
    const QString prompt = QStringLiteral("prompt");
    const QString warning = QStringLiteral("warning");
    const QString confirm = QStringLiteral("confirm");
    // The cases follow the import from step to step: choosing, reading, recognising the format,
    // finding entries, naming. The list of kinds shows how far each one gets. The broken KVTML
    // breaks off after "<a>" on its fourth line, hence "4!". In "labels only" the single row lacks
    // its first term and is skipped, and in "kopf.csv" the answer yes uses up the only row.
    const Case cases[] = {
        {"file dialog cancelled", std::nullopt, std::nullopt, {openFile}, {}},
        {"a file that is gone",
         lists.filePath(QStringLiteral("weg.csv")),
         QStringLiteral("x"),
         {openFile, warning},
         toQString(wordlists::kReadFailed) + QStringLiteral("Datei nicht gefunden")},
        {"a folder",
         lists.path(),
         QStringLiteral("x"),
         {openFile, warning},
         toQString(wordlists::kReadFailed) + QStringLiteral("Dateizugriff verweigert")},
        {"one column",
         list(QStringLiteral("eine.txt"), "Haus\nBaum\n"),
         QStringLiteral("x"),
         {openFile, warning},
         toQString(wordlists::kUnknownFormat)},
        {"broken KVTML",
         list(QStringLiteral("kaputt.kvtml"), "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n\n<a>"),
         QStringLiteral("x"),
         {openFile, warning},
         toQString(wordlists::kXmlError) + QStringLiteral("4!")},
        {"labels only",
         list(QStringLiteral("leer.csv"), "[A];[B]\n;house\n"),
         QStringLiteral("x"),
         {openFile, warning},
         toQString(wordlists::kNoEntries)},
        {"an uncertain row that is the labels",
         list(QStringLiteral("kopf.csv"), "Wort;Übersetzung\n"),
         QStringLiteral("x"),
         {openFile, confirm, warning},
         toQString(wordlists::kNoEntries)},
        {"name cancelled", good, std::nullopt, {openFile, prompt}, {}},
        {"name empty", good, QString(), {openFile, prompt}, {}},
        {"name taken",
         good,
         QStringLiteral("Vokabeln"),
         {openFile, prompt, warning},
         toQString(editor::kExists)},
        {"name outside the folder",
         good,
         QStringLiteral("../Vokabeln"),
         {openFile, prompt, warning},
         toQString(editor::kInvalidName)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // All three answers are set for each case, even where an earlier refusal means a dialog
        // never appears. Assigning instead of appending drops what the previous case left unused.
        dialogs.openFileAnswers = {c.file};
        dialogs.promptAnswers = {c.typed};
        dialogs.confirmAnswers = {true};
        click("importieren");
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
                  c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(programFolder(), before);
        // No dictionary is chosen in this test, so -1 means that a refused import has not selected
        // one either.
        EXPECT_EQ(mainWindow->dicwahl().currentIndex(), -1);
    }
    // programFolder() compares names only; this shows that the attempt with the taken name did not
    // overwrite the existing file. The expected bytes are Latin-1 with CR LF, the form in which
    // the fixture's writeFile() stored the text.
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("Vokabeln.dic"))),
              kDreiEintraege.toLatin1().replace("\n", "\r\n"));
}

} // namespace
