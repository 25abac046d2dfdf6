#include "DictionaryEditorFixture.h"

#include "ProgressGauge.h"
#include "Quiz.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

const QString kDrei = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n"
                                     "Haus\thouse\tGebäude\t\t\n"
                                     "Baum\ttree\tPflanze\t\t\n"
                                     "Tisch\ttable\t\t\t\n");

} // namespace

// The program's windows, with a dictionary of three entries chosen and every
// solution window closed with ok unless a test says otherwise.
class PractiseMistakesTest : public EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        writeFile(QStringLiteral("drei.dic"), kDrei);
        writeFile(QStringLiteral("zwei.dic"), QStringLiteral("[A]\t[B]\t[C]\n\neins\tone\nzwei\ttwo\n"));
        start();
        choose(QStringLiteral("drei.dic"));
        dialogs.defaultModalHandler = [this](QDialog &window) {
            if (qobject_cast<SolutionWindow *>(&window) != nullptr)
                captions << window.windowTitle();
            return 0;
        };
    }

    QLineEdit *antwort() const { return widget<QLineEdit>("antwort"); }
    QAbstractButton *fehlerueben() const { return widget<QAbstractButton>("fehlerueben"); }
    bool running() const { return widget<QGroupBox>("gb_abfrage")->isVisible(); }
    QString asked() const
    {
        return toQString(session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())].s1);
    }

    // Answers the question shown, wrongly when its term is in `wrong`.
    void answer(const QStringList &wrong)
    {
        const QString term = asked();
        QTest::keyClicks(antwort(), wrong.contains(term) ? QStringLiteral("falsch") : term);
        QTest::keyClick(antwort(), Qt::Key_Return);
    }

    // Answers every question until the round ends, and returns the terms
    // asked with the gauge's text after each answer.
    QStringList answerRound(const QStringList &wrong)
    {
        QStringList steps;
        while (running() && steps.size() < 10) {
            const QString term = asked();
            EXPECT_EQ(
                widget<QLineEdit>("frage")->text(),
                toQString(session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())].s2));
            answer(wrong);
            steps << term + QLatin1Char(' ') + widget<ProgressGauge>("fortschritt")->text();
        }
        return steps;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    QStringList statistik() const { return {text("gc"), text("sc"), text("leistung")}; }

    QStringList captions;
};

// Three entries with two answered wrong: "Fehler üben" asks exactly those
// two with fresh statistics and gauge; of them one wrong: a round of that
// one. Neither the dictionary in memory nor its file changes.
TEST_F(PractiseMistakesTest, FehlerUeben_PractisesTheMistakesDownToARoundOfOne)
{
    const QByteArray file = bytes(QStringLiteral("drei.dic"));
    EXPECT_FALSE(fehlerueben()->isEnabled());
    click("starten");
    const Wortliste inFileOrder = session->dictionary().worte;
    const QStringList first = answerRound({QStringLiteral("Haus"), QStringLiteral("Tisch")});
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(statistik(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("33.3")}));
    EXPECT_TRUE(fehlerueben()->isEnabled());

    click("fehlerueben");
    EXPECT_TRUE(running());
    EXPECT_EQ(statistik(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("--")}));
    EXPECT_EQ(widget<ProgressGauge>("fortschritt")->text(), QStringLiteral("0%"));
    const QStringList second = answerRound({QStringLiteral("Tisch")});
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(sorted({second[0].section(QLatin1Char(' '), 0, 0), second[1].section(QLatin1Char(' '), 0, 0)}),
              (QStringList{QStringLiteral("Haus"), QStringLiteral("Tisch")}));
    EXPECT_TRUE(second[0].endsWith(QStringLiteral(" 50%")));
    EXPECT_TRUE(second[1].endsWith(QStringLiteral(" 100%")));
    EXPECT_EQ(statistik(), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50.0")}));
    EXPECT_TRUE(fehlerueben()->isEnabled());

    click("fehlerueben");
    EXPECT_EQ(answerRound({}), QStringList{QStringLiteral("Tisch 100%")});
    EXPECT_EQ(statistik(), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("100.0")}));
    EXPECT_FALSE(fehlerueben()->isEnabled());
    // Each round ends as any round does.
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList(3, toQString(quiz::kTestFinished)));
    EXPECT_EQ(captions.size(), 6);
    EXPECT_EQ(mainWindow->focusWidget(), widget<QWidget>("starten"));

    EXPECT_EQ(session->dictionary().worte, inFileOrder);
    EXPECT_EQ(bytes(QStringLiteral("drei.dic")), file);
}

// "Fehler üben" can be pressed exactly while the last round, finished or
// broken off, left mistakes that still belong to the dictionary and the
// direction they were made in.
TEST_F(PractiseMistakesTest, FehlerUeben_EnabledOnlyAfterARoundWithMistakes)
{
    const auto roundWithAMistake = [this] {
        click("starten");
        answer({asked()});
    };
    struct Step
    {
        const char *name;
        std::function<void()> act;
        bool enabled;
    };
    const Step steps[] = {
        {"a round all right", [this] { click("starten"), answerRound({}); }, false},
        {"abbrechen after a mistake", [&] { roundWithAMistake(), click("abbrechen"); }, true},
        {"abbrechen before any answer", [this] { click("starten"), click("abbrechen"); }, false},
        {"a round with a mistake", [&] { roundWithAMistake(), answerRound({}); }, true},
        {"the direction already chosen", [this] { click("abfr1"); }, true},
        {"the picture-only box", [this] { click("nurbildzeigen"), click("nurbildzeigen"); }, true},
        {"the other direction", [this] { click("abfr2"), click("abfr1"); }, false},
        {"another mistake", [&] { roundWithAMistake(), click("abbrechen"); }, true},
        {"the same dictionary again", [this] { choose(QStringLiteral("drei.dic")); }, true},
        {"the editor left with abbrechen",
         [this] { edit(QStringLiteral("drei.dic"), [](DictionaryEditor &e) { press(e, "abbrechen"); }); },
         true},
        {"the editor saving",
         [this] { edit(QStringLiteral("drei.dic"), [](DictionaryEditor &e) { press(e, "speichern"); }); },
         false},
        {"a mistake in the saved dictionary", [&] { roundWithAMistake(), click("abbrechen"); }, true},
        {"another dictionary", [this] { choose(QStringLiteral("zwei.dic")); }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_FALSE(running());
        EXPECT_EQ(fehlerueben()->isEnabled(), step.enabled);
    }
}

// A mistake kept through the editor's abbrechen is asked from the file
// loaded again, whose order starts anew from the file's.
TEST_F(PractiseMistakesTest, FehlerUeben_FindsTheMistakeInTheFileLoadedAgain)
{
    click("starten");
    const QString wrong = asked();
    answer({wrong});
    click("abbrechen");
    edit(QStringLiteral("drei.dic"), [](DictionaryEditor &e) { press(e, "abbrechen"); });
    EXPECT_EQ(session->dictionary().worte[0].s1, "Haus"); // in file order
    click("fehlerueben");
    EXPECT_EQ(answerRound({}), QStringList{wrong + QStringLiteral(" 100%")});
}

// "Ich hatte recht" is offered with "leider falsch" only; it counts the
// answer as right, in the statistics at once, and the entry is no mistake.
TEST_F(PractiseMistakesTest, IchHatteRecht_CountsTheAnswerRightAndIsNoMistake)
{
    std::vector<bool> offered;
    QStringList after; // the statistics when the solution window has closed
    dialogs.defaultModalHandler = [&](QDialog &window) {
        auto *overrule = window.findChild<QPushButton *>(QStringLiteral("ichhatterecht"));
        offered.push_back(overrule->isVisible());
        if (overrule->isVisible()) {
            QTest::mouseClick(overrule, Qt::LeftButton);
            EXPECT_FALSE(window.isVisible()); // it closes as ok does
        }
        return int(window.result());
    };
    click("starten");
    answer({asked()});
    after << statistik().join(QLatin1Char(' '));
    answer({});
    after << statistik().join(QLatin1Char(' '));
    answer({asked()});
    EXPECT_EQ(offered, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(after, (QStringList{QStringLiteral("1 0 100.0"), QStringLiteral("2 0 100.0")}));
    EXPECT_EQ(statistik(), (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("100.0")}));
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{toQString(quiz::kTestFinished)});
    EXPECT_FALSE(fehlerueben()->isEnabled());
}

// "abbrechen" in a round of the mistakes keeps, for the next one, those not
// yet answered right in it: the one shown and those not yet asked, and one
// answered wrong again; the statistics are reset.
TEST_F(PractiseMistakesTest, Abbrechen_InAMistakeRoundKeepsThoseNotYetAnsweredRight)
{
    click("starten");
    answerRound({QStringLiteral("Haus"), QStringLiteral("Baum"), QStringLiteral("Tisch")});
    click("fehlerueben");
    ASSERT_EQ(widget<ProgressGauge>("fortschritt")->maxValue(), 3);
    const QString wrongAgain = asked();
    answer({wrongAgain});
    const QString right = asked();
    answer({});
    click("abbrechen");
    EXPECT_EQ(statistik(), (QStringList(3, QStringLiteral("- -"))));
    ASSERT_TRUE(fehlerueben()->isEnabled());

    click("fehlerueben");
    EXPECT_EQ(widget<ProgressGauge>("fortschritt")->maxValue(), 2);
    QStringList asked;
    for (const QString &step : answerRound({}))
        asked << step.section(QLatin1Char(' '), 0, 0);
    EXPECT_FALSE(asked.contains(right));
    EXPECT_TRUE(asked.contains(wrongAgain));
    EXPECT_FALSE(fehlerueben()->isEnabled());
}
