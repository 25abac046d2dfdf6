/*
 * Drives the export button of the main window with scripted dialogs and checks what the user is
 * told and what lies on disk afterwards. A test queues the answer of the save dialog, clicks, then
 * compares the recorded dialogs and the bytes written. Two temporary folders are kept apart: the
 * program folder with the dictionaries and a target for the exports. startWithDrei() takes a
 * snapshot of the program folder, and expectDictionaryUntouched() compares with it, so the first
 * has to run before the second.
 */
#include "MainWindowFixture.h"

#include "DictionaryFile.h"
#include "ExportFile.h"
#include "WordListFile.h"

#include <QDir>
#include <QPushButton>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace {

// The save dialog as it is recorded: title, proposed path and filters, joined by "|". The filters
// count from 0 in this order, so 1 in a test's filter column means KVTML.
const QString kSaveFile =
    QStringLiteral("Wörterbuch exportieren|%1|Tabelle, CSV (*.csv)|KVTML für KWordQuiz und "
                   "Parley (*.kvtml)|Anki-Text (*.txt)");

// A file that cannot be opened gives the same empty array as an empty file. Comparing with bytes
// that are not empty therefore also proves that the file is there.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries count too, so a temporary file left behind under a dotted name would show up. A
// missing folder gives an empty list, just like an empty one.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The main window with a loaded dictionary and a folder to export into.
class ExportTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A fatal failure here keeps the test body from running without a target folder.
        ASSERT_TRUE(target.isValid());
    }

    // "drei.dic" loaded and its picture folder made, as the editor makes it.
    void startWithDrei()
    {
        writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
        start();
        choose(QStringLiteral("drei.dic"));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("drei_dic")));
        // The snapshot comes after loading and after mkdir, so that "drei_dic" and whatever
        // loading leaves in the folder belong to the expected state.
        dreiBefore = contentOf(folder.filePath(QStringLiteral("drei.dic")));
        programFolderBefore = namesIn(folder.path());
    }

    // Answers the save dialog with this path and filter. The record is cleared first, so shown[0]
    // is the first dialog of this export and not one left from loading or from an earlier case.
    void exportTo(const QString &path, int filter)
    {
        dialogs.shown.clear();
        dialogs.saveFileAnswers = {Dialogs::SaveChoice{path, filter}};
        click("exportieren");
    }

    // The kinds of the recorded dialogs in the order they came up; comparing the whole list also
    // catches a dialog too many.
    QStringList kinds() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            out << s.kind;
        return out;
    }

    // Needs the snapshot of startWithDrei(). The picture folder must be empty, but a missing one
    // would look empty as well; it is the comparison of names that proves it still exists.
    void expectDictionaryUntouched() const
    {
        EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("drei.dic"))), dreiBefore);
        EXPECT_EQ(namesIn(folder.path()), programFolderBefore);
        EXPECT_TRUE(namesIn(folder.filePath(QStringLiteral("drei_dic"))).isEmpty());
    }

    // Separate from the program folder, so that exported files do not disturb the comparison with
    // programFolderBefore.
    QTemporaryDir target;
    QByteArray dreiBefore;
    QStringList programFolderBefore;
};

TEST_F(ExportTest, Button_IsEnabledExactlyWhileADictionaryIsLoaded)
{
    writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
    writeFile(QStringLiteral("kaputt.dic"), QStringLiteral("Haus\thouse\n"));
    start();
    auto *button = widget<QPushButton>("exportieren");
    EXPECT_EQ(button->text(), QStringLiteral("exportieren"));
    EXPECT_FALSE(button->isEnabled());
    choose(QStringLiteral("drei.dic"));
    EXPECT_TRUE(button->isEnabled());
    choose(QStringLiteral("kaputt.dic")); // its header is refused: nothing is loaded
    EXPECT_FALSE(button->isEnabled());
    choose(QStringLiteral("drei.dic"));
    EXPECT_TRUE(button->isEnabled());
}

// The dictionary goes out in file order, whatever order a quiz asked it in;
// the name is proposed in the home folder, and the filter chosen decides the
// format.
TEST_F(ExportTest, Exportieren_WritesTheDictionaryAsItsFileHoldsIt)
{
    startWithDrei();
    // A quiz is begun and broken off before the export; an asking order that leaked into the list
    // would change the sequence Haus, Baum, Tür expected below.
    click("starten");
    click("abbrechen");
    struct Case
    {
        int filter;
        const char *file;
        QByteArray bytes; // where they are checked whole
    };
    // CSV starts with the UTF-8 byte order mark, ends its lines with CR LF and keeps empty fields:
    // Tür has neither description nor picture, hence "door;;". The Anki text has no picture
    // column, so the same entry ends in a single tab. A \x escape swallows every hex digit after
    // it; "\xBCr" works because r is none.
    const Case cases[] = {
        {0, "drei.csv",
         "\xEF\xBB\xBF[Deutsch];[Englisch];[Beschreibung];[Bild]\r\nHaus;house;Geb\xC3\xA4ude;\r\n"
         "Baum;tree;Pflanze;\r\nT\xC3\xBCr;door;;\r\n"},
        {1, "drei.kvtml", {}},
        {2, "drei.txt",
         "#separator:tab\n#html:false\n#columns:"
         "Deutsch\tEnglisch\tBeschreibung\nHaus\thouse\tGeb\xC3\xA4ude\n"
         "Baum\ttree\tPflanze\nT\xC3\xBCr\tdoor\t\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = target.filePath(QString::fromLatin1(c.file));
        exportTo(path, c.filter);
        EXPECT_EQ(kinds(), (QStringList{QStringLiteral("saveFile"), QStringLiteral("information")}));
        // The proposal ends in ".csv" whichever filter the answer then picks.
        EXPECT_EQ(dialogs.shown[0].text, kSaveFile.arg(QDir::home().filePath(QStringLiteral("drei.csv"))));
        EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("3 Einträge exportiert."));
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(contentOf(path), c.bytes);
        }
        // Reading the export back through the import covers KVTML, whose bytes are not compared,
        // and shows that the brackets of the labels return even from the Anki header, which is
        // written without them.
        const wordlists::ReadOutcome imported = wordlists::readWordListFile(toUtf8(path));
        EXPECT_EQ(imported.list.label1, "[Deutsch]");
        EXPECT_EQ(imported.list.label2, "[Englisch]");
        EXPECT_EQ(std::vector<wortrec>(imported.list.entries.begin(), imported.list.entries.end()),
                  (std::vector<wortrec>{{"Haus", "house", "Gebäude", ""},
                                        {"Baum", "tree", "Pflanze", ""},
                                        {"Tür", "door", "", ""}}));
        expectDictionaryUntouched();
    }
}

// A dictionary without entries goes out as its header.
TEST_F(ExportTest, Exportieren_EmptyDictionary_WritesTheHeaderOnly)
{
    writeFile(QStringLiteral("leer.dic"),
              QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n"));
    start();
    choose(QStringLiteral("leer.dic"));
    const QString path = target.filePath(QStringLiteral("leer.csv"));
    exportTo(path, 0);
    // No entries is still a success: an information with the count 0, not a warning.
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")),
              QStringList{QStringLiteral("0 Einträge exportiert.")});
    EXPECT_EQ(contentOf(path), "\xEF\xBB\xBF[Deutsch];[Englisch];[Beschreibung];[Bild]\r\n");
}

// What is not exported says why once, and writes nothing.
TEST_F(ExportTest, Exportieren_RefusesWithOneWarningAndWritesNothing)
{
    startWithDrei();
    const QString save = QStringLiteral("saveFile");
    const QString warning = QStringLiteral("warning");
    struct Case
    {
        const char *name;
        // Without a value the dialog is cancelled.
        std::optional<QString> path;
        QStringList kinds;
        QString warning;
    };
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, {save}, {}},
        {"the dictionary itself",
         folder.filePath(QStringLiteral("drei.dic")),
         {save, warning},
         toQString(wordlists::kOwnFiles)},
        {"into its picture folder",
         folder.filePath(QStringLiteral("drei_dic/drei.csv")),
         {save, warning},
         toQString(wordlists::kOwnFiles)},
        {"a folder that does not exist",
         target.filePath(QStringLiteral("fehlt/drei.csv")),
         {save, warning},
         toQString(wordlists::kExportFailed) + QStringLiteral("Der Ordner ") +
             target.filePath(QStringLiteral("fehlt")) + QStringLiteral(" existiert nicht.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // Not exportTo(), which cannot cancel. The explicit std::optional gives both branches of
        // the conditional a common type; a bare SaveChoice and std::nullopt have none.
        dialogs.saveFileAnswers = {c.path ? std::optional(Dialogs::SaveChoice{*c.path, 0}) : std::nullopt};
        click("exportieren");
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(dialogs.texts(warning), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        // Holds across all cases, since none may write; it also shows that the missing folder
        // "fehlt" was not created.
        EXPECT_TRUE(namesIn(target.path()).isEmpty());
        expectDictionaryUntouched();
    }

    // A dictionary read only in part is not exported: the warning of its
    // reading comes again, before any question.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("drei.dic"))));
    choose(QStringLiteral("drei.dic"));
    // Choosing the removed file has already warned. Clearing the record makes sure the warning
    // checked below comes from the click.
    dialogs.shown.clear();
    click("exportieren");
    EXPECT_EQ(kinds(), QStringList{warning});
    EXPECT_EQ(dialogs.shown[0].text, toQString(dic::kReadFailed) + QStringLiteral("Datei nicht gefunden"));
}

// On a full file system, and on one mounted read-only, the export says why
// and leaves the old file whole and nothing else. Needs the right to mount.
TEST_F(ExportTest, Exportieren_OntoAFullOrReadOnlyFolder_SaysWhyAndKeepsTheOldFile)
{
    // As CSV the 2000 entries take about 62,000 bytes. Together with the 40,000 of the old file
    // that is more than the 65,536 of the mounted file system, so the new file cannot be completed
    // beside the old one.
    QString large = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n");
    for (int i = 0; i < 2000; ++i)
        large += QStringLiteral("Haus %1\thouse %1\tGebäude\t\t\n").arg(i);
    writeFile(QStringLiteral("gross.dic"), large);
    start();
    choose(QStringLiteral("gross.dic"));
    struct Case
    {
        const char *name;
        bool readOnly;
        QString failure;
    };
    const Case cases[] = {
        {"full", false, QStringLiteral("Zu wenig Speicherplatz")},
        {"read-only", true, QStringLiteral("Dateizugriff verweigert")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the unmount guard and so destroyed after it: the file system is detached
        // first, then the bare directory is removed.
        QTemporaryDir mounted;
        ASSERT_TRUE(mounted.isValid());
        const std::string at = toUtf8(mounted.path());
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no file system of 64 KiB can be mounted here: " << std::strerror(errno);
        // Unmounts on every way out of the loop body, a failed ASSERT included. MNT_DETACH
        // detaches the mount even while something still uses it.
        struct Unmount
        {
            std::string at;
            ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
        } unmount{at};
        const QString old = mounted.filePath(QStringLiteral("liste.csv"));
        const QByteArray oldBytes(40'000, 'a');
        {
            // The inner block closes the file, which flushes it. A file still open for writing
            // would make the read-only remount fail as busy.
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(oldBytes), oldBytes.size());
        }
        if (c.readOnly) {
            ASSERT_EQ(::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
        }

        exportTo(old, 0);
        EXPECT_EQ(kinds(), (QStringList{QStringLiteral("saveFile"), QStringLiteral("warning")}));
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
                  QStringList{toQString(wordlists::kExportFailed) + c.failure});
        EXPECT_EQ(contentOf(old), oldBytes);
        // The listing includes hidden names, so a half-written temporary file would be noticed.
        EXPECT_EQ(namesIn(mounted.path()), QStringList{QStringLiteral("liste.csv")});
    }
}

} // namespace

// An entry with a picture but no description holds the file format's blank
// as its description; the exports leave it empty, in all three formats, and
// the dictionary file keeps it.
TEST_F(ExportTest, Exportieren_LeavesTheBlankOfAPictureWithoutDescriptionOut)
{
    writeFile(
        QStringLiteral("bild.dic"),
        QStringLiteral(
            "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\ndas Haus\tthe house\t \tdas Haus.png\n"));
    const QByteArray before = contentOf(folder.filePath(QStringLiteral("bild.dic")));
    start();
    choose(QStringLiteral("bild.dic"));
    struct Case
    {
        int filter;
        const char *file;
        // Bytes that must be in the export, and bytes that would betray the blank.
        QByteArray expected, blank;
    };
    // The blank between the tabs of the dictionary must shrink to nothing: "the house;;das
    // Haus.png" in CSV, not "; ;".
    const Case cases[] = {
        {0, "bild.csv", "das Haus;the house;;das Haus.png\r\n", "; ;"},
        {1, "bild.kvtml", "<text>the house</text>", "<comment> </comment>"},
        {2, "bild.txt", "das Haus\tthe house\t\n", "\t \t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = target.filePath(QString::fromLatin1(c.file));
        exportTo(path, c.filter);
        const QByteArray written = contentOf(path);
        // Also guards the check below, which an empty or missing export would pass.
        EXPECT_TRUE(written.contains(c.expected)) << written.toStdString();
        EXPECT_FALSE(written.contains(c.blank)) << written.toStdString();
    }
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("bild.dic"))), before);
}
