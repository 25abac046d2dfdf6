/*
 * Covers "neu anl.", the button that asks for a name and creates a dictionary from the template,
 * from the prompt through the editor to the reloaded main window. The answers to the prompt and
 * the code to run inside the editor are both laid down before the click, since the click returns
 * only after the dialogs are done. The tests then compare the bytes on disk with the template, and
 * count editor runs and messages to tell a created dictionary from a refused one.
 */
#include "DictionaryEditorFixture.h"

#include "DictionaryFile.h"
#include "EditorRules.h"
#include "Failure.h"
#include "NewDictionaryName.h"
#include "PictureAssignment.h"

#include <QRadioButton>

#include <cerrno>

namespace {

QString qstr(std::string_view text)
{
    return toQString(text);
}

// Built from pointer and length because a string view need not end in a zero byte. The files are
// compared with it byte for byte, line endings included.
const QByteArray kTemplateBytes(dic::kTemplate.data(), qsizetype(dic::kTemplate.size()));

} // namespace

// "neu anl." creates the file from the template, loads it, edits it and
// loads it again; left with "abbrechen" it shows the bare template.
TEST_F(EditorTest, NeuesDic_PresetCreatesEditsAndReloads_SecondTimeWarns)
{
    // Two entries are loaded beforehand so that the "0 Einträge" at the end can only come from
    // loading the new file.
    writeFile(QStringLiteral("alt.dic"),
              QStringLiteral("[Deutsch]\t[Englisch]\t[C]\n\nHaus\thouse\nBaum\ttree\n"));
    start();
    choose(QStringLiteral("alt.dic"));
    ASSERT_EQ(text("dc"), QStringLiteral("2 Einträge"));

    // One answer for each of the two clicks on "neu"; the same name twice makes the second one
    // collide.
    dialogs.promptAnswers = {QStringLiteral("neues_Dic"), QStringLiteral("neues_Dic")};
    // Nothing in this block runs yet: it is carried out when the click below opens the editor. By
    // then the new file must already be chosen in the list.
    queue([&](DictionaryEditor &e) {
        EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("neues_Dic.dic"));
        EXPECT_EQ(position(e), QStringLiteral("aktueller Datensatz: 0"));
        // The editor holds one record to type into, although the main window later counts the same
        // template as 0 entries.
        EXPECT_EQ(e.edited().worte.size(), 1u);
        EXPECT_EQ(fieldText(e, "sprachbez1_eingabe"), QStringLiteral("[]"));
        EXPECT_EQ(fieldText(e, "sprachbez2_eingabe"), QStringLiteral("[]"));
        // Typed only to be thrown away: the byte comparison after the click shows that "abbrechen"
        // did not write it.
        type(e, "s1_eingabe", QStringLiteral("verworfen"));
        press(e, "abbrechen");
    });
    click("neu");
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(dialogs.texts(QStringLiteral("prompt")),
              QStringList{QStringLiteral("neues Dic anlegen|Bitte Namen eingeben:|neues_Dic")});
    EXPECT_EQ(bytes(QStringLiteral("neues_Dic.dic")), kTemplateBytes);
    // The notice names a folder created along with the dictionary: the dot of neues_Dic.dic
    // becomes an underscore, giving neues_Dic_dic.
    EXPECT_EQ(
        dialogs.texts(QStringLiteral("information")),
        QStringList{toQString(editor::folderCreatedNotice(toUtf8(path(QStringLiteral("neues_Dic_dic")))))});
    EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("neues_Dic.dic"));
    EXPECT_EQ(text("dc"), QStringLiteral("0 Einträge"));
    EXPECT_EQ(widget<QRadioButton>("abfr1")->text(), QStringLiteral("[]"));
    EXPECT_EQ(widget<QRadioButton>("abfr2")->text(), QStringLiteral("[]"));

    dialogs.shown.clear();
    click("neu");
    // Still 1: the name is refused before any editor opens, and the file is left as it was.
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{qstr(editor::kExists)});
    EXPECT_EQ(bytes(QStringLiteral("neues_Dic.dic")), kTemplateBytes);
}

// The typed name is neither trimmed nor checked for an ending it already has; ".dic" is appended
// to whatever was entered. The "reise" case needs a file system that tells upper from lower case.
TEST_F(EditorTest, NeuesDic_NamesAreTakenAsTypedPlusDic)
{
    writeFile(QStringLiteral("Reise.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nHaus\thouse\n"));
    start();
    struct Case
    {
        QString typed;
        QString file;
    };
    const Case cases[] = {
        {QStringLiteral("englisch.dic"), QStringLiteral("englisch.dic.dic")},
        {QStringLiteral("   "), QStringLiteral("   .dic")},
        // Differs from an existing name only in letter case: its own file, and
        // the editor opens on it, not on the other one.
        {QStringLiteral("reise"), QStringLiteral("reise.dic")},
        // With ".dic" after them these name plain files of the program folder.
        {QStringLiteral("."), QStringLiteral("..dic")},
        {QStringLiteral(".."), QStringLiteral("...dic")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.promptAnswers = {c.typed};
        const int runs = editorRuns;
        queue([&](DictionaryEditor &e) {
            EXPECT_EQ(mainWindow->dicwahl().currentText(), c.file);
            // The list's text alone would not prove which file is open, so the session's full path
            // is compared as well; it tells reise.dic from Reise.dic.
            EXPECT_EQ(session->location().dicpfad, toUtf8(path(c.file)));
            e.close();
        });
        click("neu");
        EXPECT_EQ(editorRuns, runs + 1);
        EXPECT_EQ(bytes(c.file), kTemplateBytes);
    }
    // The neighbour that differs only in its first letter must come through untouched, with the
    // \r\n line ends it has on disk.
    EXPECT_EQ(bytes(QStringLiteral("Reise.dic")), QByteArray("[A]\t[B]\t[C]\r\n\r\nHaus\thouse\r\n"));
}

TEST_F(EditorTest, NeuesDic_CancelledEmptyUnsafeOrUncreatableNamesCreateNothing)
{
    // "sub" exists, so "sub/x" would be a usable path; it has to be refused for its separator and
    // not because a folder is absent.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ordner.dic")));
    // A link whose file is missing is a name in the list all the same.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("sub/ziel.dic")),
                            folder.filePath(QStringLiteral("link.dic"))));
    start();
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    struct Case
    {
        // No value means the prompt was cancelled, an empty string that it was confirmed with
        // nothing typed. Both must end without a message.
        std::optional<QString> typed;
        QString kind;
        QString message;
    };
    const Case cases[] = {
        {std::nullopt, {}, {}},
        {QString(), {}, {}},
        {QStringLiteral("sub/x"), QStringLiteral("warning"), qstr(editor::kInvalidName)},
        {QStringLiteral("../x"), QStringLiteral("warning"), qstr(editor::kInvalidName)},
        {QStringLiteral("a\\b"), QStringLiteral("warning"), qstr(editor::kInvalidName)},
        {QStringLiteral("link"), QStringLiteral("warning"), qstr(editor::kExists)},
        // A folder of that name: the file cannot be created.
        {QStringLiteral("ordner"), QStringLiteral("error"), toQString(os::describeErrno(EISDIR))},
    };
    // Any modal window that opens is counted, so the zero checked at the end rules out the editor
    // for every case.
    dialogs.defaultModalHandler = [&](QDialog &) {
        ++editorRuns;
        return 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("(cancelled)")).toStdString());
        dialogs.shown.clear();
        dialogs.promptAnswers = {c.typed};
        click("neu");
        // The prompt itself is the first dialog recorded, hence 1 for a silent end and 2 with a
        // message. This is an ASSERT because shown[1] is read next.
        ASSERT_EQ(dialogs.shown.size(), c.kind.isEmpty() ? 1u : 2u);
        if (!c.kind.isEmpty()) {
            EXPECT_EQ(dialogs.shown[1].kind, c.kind);
            EXPECT_EQ(dialogs.shown[1].text, c.message);
        }
    }
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // Guards two ways of writing into the folder: through the typed "sub/x", and through link.dic,
    // whose target sub/ziel.dic would appear if the link were followed.
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("sub"))).isEmpty());
    // Nothing was chosen before, and a refused name must not change that.
    EXPECT_EQ(mainWindow->dicwahl().currentIndex(), -1);
}
