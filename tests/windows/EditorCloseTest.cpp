/*
 * Checks when closing the editor asks before throwing edits away, and what each answer leaves
 * behind. A table pairs a set of edits with whether they count as a change, and each row runs once
 * per way of closing. In a changed row the first close is refused and must alter nothing, and the
 * second goes through. The question depends on comparing contents with what was loaded, not on
 * whether something was touched.
 */
#include "DictionaryEditorFixture.h"

#include "EditorRules.h"

namespace {

// The harness records a question as its text followed by the two button captions, joined by "|",
// so a renamed button fails the comparison too.
const QString kAsked = toQString(editor::kDiscardQuestion) + QStringLiteral("|Verwerfen|Abbrechen");

// The two ways to close the editor without saving.
enum class Closing { Abbrechen, CloseBox };

void closeEditor(DictionaryEditor &e, Closing closing)
{
    if (closing == Closing::Abbrechen)
        QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("abbrechen")), Qt::LeftButton);
    else
        e.close();
}

} // namespace

// Closing without saving asks first whenever entries or labels differ from
// what was loaded; "Abbrechen" keeps the editor open with every edit, and
// "Verwerfen" closes it, the file as it was.
TEST_F(EditorTest, CloseWithoutSaving_AsksOnlyWhenSomethingChanged)
{
    writeFile(QStringLiteral("a.dic"), QStringLiteral("[A]\t[B]\t[C]\n\nHaus\thouse\tGebäude\nBaum\ttree\n"));
    // Gives "bilderautom" a picture named after the first entry's term. Without it nothing would
    // be assigned and that row would not be a change.
    writePicture(QStringLiteral("a_dic/Haus.bmp"));
    writePicture(QStringLiteral("fotos/bild.bmp"));
    start();
    const QByteArray file = bytes(QStringLiteral("a.dic"));
    struct Case
    {
        const char *name;
        Steps edits;
        bool changed;
    };
    const Case cases[] = {
        {"Nothing", [](DictionaryEditor &) {}, false},
        {"Browsing", [](DictionaryEditor &e) { press(e, "next"); }, false},
        {"FieldTypedBack",
         [](DictionaryEditor &e) {
             // The other text is really stored in the entry by browsing away, and then typed back.
             // An editor that merely remembered "edited once" would ask here.
             type(e, "s1_eingabe", QStringLiteral("Hütte"));
             press(e, "next");
             press(e, "prev");
             type(e, "s1_eingabe", QStringLiteral("Haus"));
         },
         false},
        {"NeuWithoutTyping", [](DictionaryEditor &e) { press(e, "neu"); }, false},
        {"TermTyped", [](DictionaryEditor &e) { type(e, "s2_eingabe", QStringLiteral("home")); }, true},
        {"DescriptionTypedThenBrowsed",
         [](DictionaryEditor &e) {
             type(e, "inf_eingabe", QStringLiteral("Bau"));
             press(e, "next");
         },
         true},
        {"LabelTyped", [](DictionaryEditor &e) { type(e, "sprachbez2_eingabe", QStringLiteral("[E]")); },
         true},
        {"NeuWithATerm",
         [](DictionaryEditor &e) {
             // Only with a term does the new entry count; the row that presses "neu" and types
             // nothing expects no question.
             press(e, "neu");
             type(e, "s1_eingabe", QStringLiteral("Tür"));
         },
         true},
        {"Loeschen", [](DictionaryEditor &e) { press(e, "loeschen"); }, true},
        {"Waehlen",
         [this](DictionaryEditor &e) {
             // The answer has to be queued before the press, because the picture dialog opens and
             // finishes within it.
             choosePicture(path(QStringLiteral("fotos/bild.bmp")));
             press(e, "pic_waehlen");
         },
         true},
        {"BilderAutom", [](DictionaryEditor &e) { press(e, "bilderautom"); }, true},
    };
    for (const Case &c : cases) {
        for (const Closing closing : {Closing::Abbrechen, Closing::CloseBox}) {
            SCOPED_TRACE(std::string(c.name) + (closing == Closing::Abbrechen ? " abbrechen" : " close box"));
            dialogs.shown.clear();
            // Answers the first question with "Abbrechen". The second one finds no answer queued
            // and gets the harness's default, "Verwerfen". Assigning anew each round also removes
            // an answer left over from a row that asked nothing.
            dialogs.askAnswers = {false};
            edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
                c.edits(e);
                const QString s1 = fieldText(e, "s1_eingabe");
                const QString inf = fieldText(e, "inf_eingabe");
                const QString label = fieldText(e, "sprachbez2_eingabe");
                const QString shownAt = position(e);
                // A copy, not a reference: it has to keep the state before closing so that a
                // change made by the close shows up below.
                const Wortliste entries = e.edited().worte;
                closeEditor(e, closing);
                EXPECT_EQ(dialogs.texts(QStringLiteral("ask")),
                          c.changed ? QStringList{kAsked} : QStringList{});
                EXPECT_EQ(e.isVisible(), c.changed);
                // Leaves the steps alone; the checks on file and session after edit() still run
                // for rows without a change.
                if (!c.changed)
                    return;
                // "Abbrechen": everything as it was.
                EXPECT_EQ(fieldText(e, "s1_eingabe"), s1);
                EXPECT_EQ(fieldText(e, "inf_eingabe"), inf);
                EXPECT_EQ(fieldText(e, "sprachbez2_eingabe"), label);
                EXPECT_EQ(position(e), shownAt);
                EXPECT_EQ(e.edited().worte, entries);
                // Then "Verwerfen".
                closeEditor(e, closing);
                // Two questions in total: the one refused above and the one just accepted.
                EXPECT_EQ(dialogs.texts(QStringLiteral("ask")).size(), 2);
                EXPECT_FALSE(e.isVisible());
            });
            EXPECT_EQ(bytes(QStringLiteral("a.dic")), file);
            EXPECT_EQ(session->dictionary().worte.size(), 2u);
            EXPECT_EQ(session->dictionary().worte[0], (wortrec{"Haus", "house", "Gebäude", ""}));
        }
    }
    // With 11 rows and two ways to close this is 22. Without the count, a run in which the editor
    // never opened would skip the checks inside its steps.
    EXPECT_EQ(editorRuns, 2 * int(std::size(cases)));
}

// Saved, the editor closes without a question.
TEST_F(EditorTest, Speichern_ClosesWithoutAsking)
{
    writeFile(QStringLiteral("a.dic"), kDreiEintraege);
    start();
    edit(QStringLiteral("a.dic"), [&](DictionaryEditor &e) {
        type(e, "s2_eingabe", QStringLiteral("home"));
        press(e, "speichern");
        EXPECT_FALSE(e.isVisible());
    });
    // The entry did change, so the missing question shows that a successful save closes without
    // going through the discard check.
    EXPECT_TRUE(dialogs.texts(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(session->dictionary().worte[0].s2, "home");
}
