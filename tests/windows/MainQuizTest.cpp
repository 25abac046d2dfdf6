/*
 * Drives whole quizzes through the real main window and compares its labels, gauge, pictures and
 * messages with the dictionary the test has just written. A test writes a dictionary file, starts
 * the window, chooses the file and clicks "starten", then types answers taken from the entry the
 * session says it is asking. Modal windows are met by a handler in the scripted dialogs, which has
 * to be installed before the first answer because it notes what each window shows at the moment it
 * opens. The parameterised test runs the same three entries in both directions; the others use the
 * plain window fixture and small dictionaries of their own.
 */
#include "MainWindowFixture.h"

#include "ImageControl.h"
#include "ProgressGauge.h"
#include "Quiz.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <map>
#include <set>

namespace {

// A copy of what one solution window showed, taken while it was open so that the checks can be
// made after the quiz has moved on.
struct Solution
{
    QString caption;
    bool gut = false;
    bool schlecht = false;
    QString l1, l2;
};

// What the test types for each entry, and whether that counts as right.
struct Answer
{
    QString typed;
    bool right;
};

// One run of the parameterised test: which direction to click and what to type for each term.
struct Direction
{
    // Becomes the suffix of the test's name, so it may hold only letters and digits and must
    // differ between the runs.
    const char *name;
    // Object name of the radio button to click. With "abfr1" the question is s2 and s1 is typed;
    // with "abfr2" it is the other way round.
    const char *radio;
    std::map<QString, Answer> answers; // by the term to be typed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Direction. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Direction &d, std::ostream *os)
{
    *os << d.name;
}

// Every s1 and s2 here needs a key in the answers of the matching direction below, as the test
// looks them up by the exact term.
const QString kDrei = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n"
                                     "Haus\thouse\tGebäude\t\t\n"
                                     "aufwiedersehen\tsee you later\tAbschied\t\t\n"
                                     "Baum\ttree\t\t\t\n");

} // namespace

class MainQuizTest : public MainWindowTest, public ::testing::WithParamInterface<Direction>
{
  protected:
    QLineEdit *antwort() const { return widget<QLineEdit>("antwort"); }
    QString gauge() const { return widget<ProgressGauge>("fortschritt")->text(); }

    // Records what the solution window shows each time it opens.
    void recordSolutions()
    {
        // The visibility of the two marks has to be read in here: isVisible() is true only while
        // the window itself is shown. Other modal windows pass through unrecorded, also with
        // result 0.
        dialogs.defaultModalHandler = [this](QDialog &window) {
            if (qobject_cast<SolutionWindow *>(&window) != nullptr) {
                solutions.push_back({window.windowTitle(),
                                     window.findChild<QWidget *>(QStringLiteral("I_Gut"))->isVisible(),
                                     window.findChild<QWidget *>(QStringLiteral("i_schlecht"))->isVisible(),
                                     window.findChild<QLabel *>(QStringLiteral("L1"))->text(),
                                     window.findChild<QLabel *>(QStringLiteral("L2"))->text()});
                // Kept in step with solutions, one element for each window, so that the order of
                // messages and solutions can be checked afterwards.
                messagesBeforeSolution.push_back(dialogs.shown.size());
            }
            return 0;
        };
    }

    std::vector<Solution> solutions;
    std::vector<std::size_t> messagesBeforeSolution;
};

// Three entries answered right, partly right and wrong, by Enter and ">>".
TEST_P(MainQuizTest, CompleteQuiz_CountsJudgesAndKeepsTheStatistics)
{
    const Direction &direction = GetParam();
    writeFile(QStringLiteral("drei.dic"), kDrei);
    start();
    choose(QStringLiteral("drei.dic"));
    click(direction.radio);
    recordSolutions();

    click("starten");
    EXPECT_TRUE(widget<QGroupBox>("gb_abfrage")->isVisible());
    EXPECT_FALSE(widget<QGroupBox>("gb_einstellungen")->isVisible());
    EXPECT_EQ(text("gc"), QStringLiteral("0"));
    EXPECT_EQ(text("sc"), QStringLiteral("0"));
    EXPECT_EQ(text("leistung"), QStringLiteral("--"));
    EXPECT_EQ(gauge(), QStringLiteral("0%"));

    // Compared as std::string, since == on two const char pointers would compare addresses and not
    // the text.
    const bool typesS1 = std::string(direction.radio) == "abfr1";
    // The percentage is cut off, not rounded: two of three is 66.67 and shows as 66%, whereas
    // "leistung" below rounds to one decimal.
    const QStringList gauges{QStringLiteral("33%"), QStringLiteral("66%"), QStringLiteral("100%")};
    int right = 0;
    std::set<std::int32_t> asked;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Stops the test before a negative index, which means that nothing is asked, is cast to a
        // huge std::size_t and used on the entries.
        ASSERT_GE(session->askedEntry(), 0);
        asked.insert(session->askedEntry());
        // A copy, because the solution is compared with this entry after the answer has already
        // taken the quiz further.
        const wortrec entry = session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())];
        EXPECT_EQ(widget<QLineEdit>("frage")->text(), toQString(typesS1 ? entry.s2 : entry.s1));
        EXPECT_TRUE(antwort()->text().isEmpty());
        EXPECT_TRUE(antwort()->hasFocus());
        // The order of the questions is not assumed; the answer is looked up by the term to be
        // typed. A term missing from the map makes at() throw, which fails the test.
        const Answer &answer = direction.answers.at(toQString(typesS1 ? entry.s1 : entry.s2));
        QTest::keyClicks(antwort(), answer.typed);
        if (step == 1)
            click("weiter");
        else
            QTest::keyClick(antwort(), Qt::Key_Return);

        right += answer.right ? 1 : 0;
        // Exactly one solution window for each answer; it also guards back(), which is undefined
        // on an empty vector.
        ASSERT_EQ(solutions.size(), static_cast<std::size_t>(step + 1));
        const Solution &shown = solutions.back();
        EXPECT_EQ(shown.caption, answer.right ? QStringLiteral("richtig") : QStringLiteral("leider falsch"));
        EXPECT_EQ(shown.gut, answer.right);
        EXPECT_EQ(shown.schlecht, !answer.right);
        // Both terms, whatever the direction.
        EXPECT_EQ(shown.l1, toQString(entry.s1));
        EXPECT_EQ(shown.l2, toQString(entry.s2));
        EXPECT_EQ(text("gc"), QString::number(right));
        EXPECT_EQ(text("sc"), QString::number(step + 1 - right));
        EXPECT_EQ(gauge(), gauges[step]);
    }
    // The last solution comes first, then "Test beendet!".
    EXPECT_EQ(messagesBeforeSolution.back(), 0u);
    // The whole list is compared, so a second information message would fail as well.
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTestFinished)});
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());

    EXPECT_TRUE(widget<QGroupBox>("gb_einstellungen")->isVisible());
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
    EXPECT_FALSE(antwort()->isEnabled());
    EXPECT_EQ(text("gc"), QStringLiteral("2"));
    EXPECT_EQ(text("sc"), QStringLiteral("1"));
    EXPECT_EQ(text("leistung"), QStringLiteral("66.7"));
    EXPECT_EQ(gauge(), QStringLiteral("100%"));
    // Three questions were put, so three different indices in the set mean that none came twice.
    EXPECT_EQ(asked.size(), 3u) << "every entry asked once";
    // The keyboard is back where the quiz can be taken again.
    EXPECT_EQ(mainWindow->focusWidget(), widget<QWidget>("starten"));
}

// Each direction needs exactly two right answers and one wrong, since the test expects the fixed
// totals 2, 1 and 66.7. The right ones cover spaces around the word, other letter case and a part
// of the term; "Bau" and "trees" are near misses that must count as wrong.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, MainQuizTest,
    ::testing::Values(Direction{"TypingLanguage1",
                                "abfr1",
                                {{QStringLiteral("Haus"), {QStringLiteral(" haus "), true}},
                                 {QStringLiteral("aufwiedersehen"), {QStringLiteral("wieder"), true}},
                                 {QStringLiteral("Baum"), {QStringLiteral("Bau"), false}}}},
                      Direction{"TypingLanguage2",
                                "abfr2",
                                {{QStringLiteral("house"), {QStringLiteral("HOUSE"), true}},
                                 {QStringLiteral("see you later"), {QStringLiteral("you later"), true}},
                                 {QStringLiteral("tree"), {QStringLiteral("trees"), false}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AbbrechenAndTheOtherDirection_ResetTheStatistics)
{
    writeFile(QStringLiteral("zwei.dic"), QStringLiteral("[A]\t[B]\t[C]\n\neins\tone\nzwei\ttwo\n"));
    start();
    choose(QStringLiteral("zwei.dic"));
    dialogs.defaultModalHandler = [](QDialog &) { return 0; };

    // Two entries are asked in file order, so "eins" is the right answer to the first question.
    click("starten");
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("eins"));
    click("weiter");
    EXPECT_EQ(text("gc"), QStringLiteral("1"));
    click("abbrechen");
    // "- -" with a space stands for no statistics at all; a quiz just started shows "0", "0" and
    // "--" instead.
    for (const char *label : {"gc", "sc", "leistung"})
        EXPECT_EQ(text(label), QStringLiteral("- -")) << label;
    EXPECT_EQ(session->askedEntry(), -1);
    EXPECT_EQ(widget<ProgressGauge>("fortschritt")->text(), QStringLiteral("0%"));
    EXPECT_TRUE(widget<QLineEdit>("frage")->text().isEmpty());
    EXPECT_TRUE(widget<QGroupBox>("gb_einstellungen")->isVisible());

    // A finished quiz keeps its statistics through the picture-only box and
    // a click on the direction already chosen; the other direction resets.
    click("starten");
    // Both questions are left unanswered, and an empty answer counts as wrong: 0 right of 2 gives
    // sc 2 and 0.0 percent.
    click("weiter");
    click("weiter");
    EXPECT_EQ(text("sc"), QStringLiteral("2"));
    click("nurbildzeigen");
    click("abfr1");
    EXPECT_EQ(text("sc"), QStringLiteral("2"));
    EXPECT_EQ(text("leistung"), QStringLiteral("0.0"));
    click("abfr2");
    EXPECT_TRUE(widget<QRadioButton>("abfr2")->isChecked());
    for (const char *label : {"gc", "sc", "leistung"})
        EXPECT_EQ(text(label), QStringLiteral("- -")) << label;
}

// Only the picture is shown; a picture file that has gone is reported when
// its entry is asked, which is then asked by its term, and again in its
// solution, and the quiz goes on.
TEST_F(MainWindowTest, PictureQuiz_ShowsPicturesAndWarnsAboutMissingOnes)
{
    writeFile(QStringLiteral("bilder.dic"), QStringLiteral("[A]\t[B]\t[C]\t[D]\n\n"
                                                           "Hund\tdog\tTier\thund.bmp\n"
                                                           "Katze\tcat\tTier\tkatze.bmp\n"));
    start();
    choose(QStringLiteral("bilder.dic"));
    // Only entry 0 gets a file, so the picture named by entry 1 is missing. This has to follow
    // choose(), because the picture folder and path come from the dictionary loaded in the
    // session.
    writeEntryPicture(0);
    const QString missing = toQString(session->picturePath(1));
    const QString fehlt = QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing);

    std::vector<bool> solutionPictures;
    QStringList viewerShown;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (qobject_cast<SolutionWindow *>(&window) != nullptr)
            solutionPictures.push_back(
                window.findChild<ImageControl *>(QStringLiteral("i_pic"))->hasPicture());
        if (qobject_cast<PictureViewer *>(&window) != nullptr)
            viewerShown << window.windowTitle();
        return 0;
    };
    click("nurbildzeigen");
    click("starten"); // two entries are asked in their order
    auto *image = widget<ImageControl>("i_pic");
    EXPECT_EQ(widget<QLineEdit>("frage")->text(), QStringLiteral("(siehe Bild)"));
    EXPECT_TRUE(image->hasPicture());
    EXPECT_EQ(image->size(), QSize(40, 30));
    QTest::mouseClick(image, Qt::LeftButton);
    // ASSERT, as the next check reads element 0. The 80*60 in the title is twice the 40 by 30
    // bitmap that was written.
    ASSERT_EQ(viewerShown.size(), 1);
    // The question's picture does not name its file, which names the answer.
    EXPECT_EQ(viewerShown[0], QStringLiteral("Bild - dagestellt: 80*60"));
    // The second entry's missing file must not be reported before that entry is asked.
    EXPECT_TRUE(dialogs.shown.empty());

    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("Hund"));
    click("weiter");
    EXPECT_EQ(widget<QLineEdit>("frage")->text(), QStringLiteral("cat"));
    EXPECT_FALSE(image->hasPicture());
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{fehlt});

    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("Katze"));
    click("weiter");
    EXPECT_EQ(solutionPictures, (std::vector<bool>{true, false}));
    // The same warning twice: once when the entry was asked, once more for its solution.
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), (QStringList{fehlt, fehlt}));
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTestFinished)});
    EXPECT_EQ(text("leistung"), QStringLiteral("100.0"));
}

// A quiz by picture of a dictionary where only some entries have pictures
// asks only the entries with a picture name; one whose picture file is
// missing is asked by its term, so that every question can be answered.
// Without any picture name nothing starts.
TEST_F(MainWindowTest, PictureQuiz_AsksEntriesWithoutAShownPictureByTheirTerm)
{
    writeFile(QStringLiteral("bilder.dic"), QStringLiteral("[A]\t[B]\t[C]\t[D]\n\n"
                                                           "Hund\tdog\tTier\thund.bmp\n"
                                                           "Katze\tcat\t\t\n"
                                                           "Maus\tmouse\tTier\tmaus.bmp\n"));
    start();
    choose(QStringLiteral("bilder.dic"));
    writeEntryPicture(0);

    click("nurbildzeigen");
    click("starten");
    // The gauge runs to 2, not 3, because "Katze" has no picture name and is left out.
    EXPECT_EQ(widget<ProgressGauge>("fortschritt")->maxValue(), 2);
    // Keyed by term, so the comparison below holds in whichever order the two entries come.
    std::map<QString, QString> questions; // by the entry asked
    for (int asked = 0; asked < 2; ++asked) {
        const wortrec &w = session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())];
        questions[toQString(w.s1)] = widget<QLineEdit>("frage")->text();
        EXPECT_EQ(widget<ImageControl>("i_pic")->hasPicture(), w.s1 == "Hund");
        QTest::keyClicks(widget<QLineEdit>("antwort"), toQString(w.s1));
        QTest::keyClick(widget<QLineEdit>("antwort"), Qt::Key_Return);
    }
    EXPECT_EQ(questions, (std::map<QString, QString>{{QStringLiteral("Hund"), QStringLiteral("(siehe Bild)")},
                                                     {QStringLiteral("Maus"), QStringLiteral("mouse")}}));
    const QString fehlt = QStringLiteral("Datei %1 kann nicht geöffnet werden")
                              .arg(toQString(session->location().bildpfad) + QStringLiteral("/maus.bmp"));
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
              (QStringList{fehlt, fehlt})); // asked, then its solution
    EXPECT_EQ(text("leistung"), QStringLiteral("100.0"));

    writeFile(QStringLiteral("ohne.dic"),
              QStringLiteral("[A]\t[B]\t[C]\t[D]\n\nHund\tdog\t\t\nKatze\tcat\t\t\n"));
    // The list was filled at the start, before this file existed; it must be read again or
    // choose() would not find the name. The picture-only box is still ticked from the first quiz.
    mainWindow->dicwahllesen();
    choose(QStringLiteral("ohne.dic"));
    // Drops the messages of the first quiz; its "Test beendet!" would otherwise stand in the
    // information list compared below.
    dialogs.shown.clear();
    click("starten");
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")),
              QStringList{QStringLiteral("Kein Eintrag hat ein Bild.")});
    EXPECT_FALSE(widget<QGroupBox>("gb_abfrage")->isVisible());
}
