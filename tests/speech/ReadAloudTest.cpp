#include "MainWindowFixture.h"
#include "PrivateSpeechService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>

#include <map>

namespace {

const QString kKeineSprachausgabe = QStringLiteral("Keine Sprachausgabe verfügbar");

QString line(const QString &language, const QString &text)
{
    return language + QLatin1Char('\t') + text;
}

} // namespace

// The main window as the program makes it, reading aloud through the
// speech-dispatcher engine of Qt TextToSpeech; the service is a private one,
// or none at all.
class ReadAloudTest : public MainWindowTest
{
  protected:
    ReadAloudTest() { speechEngine = QStringLiteral("speechd"); }

    // The program ends while the service and its address are still there:
    // an engine that could not reach it tries once more as it goes.
    void TearDown() override
    {
        mainWindow.reset();
        speechClient.reset();
    }

    QPushButton *quizVorlesen() const
    {
        return widget<QGroupBox>("gb_abfrage")->findChild<QPushButton *>(QStringLiteral("vorlesen"));
    }
    QLineEdit *antwort() const { return widget<QLineEdit>("antwort"); }
    QString frage() const { return widget<QLineEdit>("frage")->text(); }

    void answerWrong()
    {
        QTest::keyClicks(antwort(), QStringLiteral("falsch"));
        QTest::keyClick(antwort(), Qt::Key_Return);
    }
};

class WithSpeechService : public ReadAloudTest
{
  protected:
    void SetUp() override
    {
        ReadAloudTest::SetUp();
        ASSERT_TRUE(service.listening()) << "speech-dispatcher did not start";
    }

    PrivateSpeechService service;
};

struct Labels
{
    const char *name;
    QString sprachbez1, sprachbez2;
    QString language1, language2; // what the service is asked for
};

void PrintTo(const Labels &labels, std::ostream *os)
{
    *os << labels.name;
}

class ReadsInTheLabelsLanguage : public WithSpeechService, public ::testing::WithParamInterface<Labels>
{
};

// The question is read in its direction's language, by "vorlesen" and by
// Ctrl+L from the answer, which keeps the focus; the solution window reads
// the term asked for in the other one, by its "vorlesen" and by Ctrl+L,
// and ok keeps the focus. A label naming no language reads in the desktop's,
// German in the C locale the test runs in.
TEST_P(ReadsInTheLabelsLanguage, QuestionAndSolution)
{
    const Labels &labels = GetParam();
    writeFile(QStringLiteral("Liste.dic"), labels.sprachbez1 + QLatin1Char('\t') + labels.sprachbez2 +
                                               QStringLiteral("\t[Beschreibung]\t[Bild]\n\n"
                                                              "Haus\thouse\t\t\n"
                                                              "Baum\ttree\t\t\n"));
    start();
    choose(QStringLiteral("Liste.dic"));
    click("starten"); // the first direction: the question shows the second term
    const QString question = frage();
    const QString asked =
        question == QStringLiteral("house") ? QStringLiteral("Haus") : QStringLiteral("Baum");

    ASSERT_TRUE(quizVorlesen()->isEnabled());
    EXPECT_EQ(quizVorlesen()->accessibleDescription(), QString());
    QTest::mouseClick(quizVorlesen(), Qt::LeftButton);
    ASSERT_TRUE(service.waitForSpoken(1));
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    antwort()->setFocus();
    QTest::keyClick(antwort(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(service.waitForSpoken(2));
    EXPECT_TRUE(antwort()->hasFocus());
    EXPECT_EQ(antwort()->text(), QString());

    dialogs.modalHandlers.push_back([this](QDialog &window) {
        auto *ok = window.findChild<QPushButton *>(QStringLiteral("ok"));
        auto *vorlesen = window.findChild<QPushButton *>(QStringLiteral("vorlesen"));
        EXPECT_TRUE(vorlesen->isEnabled());
        QTest::mouseClick(vorlesen, Qt::LeftButton);
        EXPECT_TRUE(service.waitForSpoken(3));
        // Modal, as the program shows it, so that the keys are this window's.
        window.hide();
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ok->setFocus();
        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(service.waitForSpoken(4));
        EXPECT_EQ(window.focusWidget(), ok);
        return 0;
    });
    answerWrong();

    EXPECT_EQ(service.spokenOnceThere(4),
              QStringList({line(labels.language2, question), line(labels.language2, question),
                           line(labels.language1, asked), line(labels.language1, asked)}));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ReadsInTheLabelsLanguage,
    ::testing::Values(Labels{"GermanNames", QStringLiteral("[Deutsch]"), QStringLiteral("[Englisch]"),
                             QStringLiteral("de"), QStringLiteral("en")},
                      Labels{"CodesWithRegion", QStringLiteral("[fr_CA]"), QStringLiteral("[en_GB]"),
                             QStringLiteral("fr"), QStringLiteral("en")},
                      Labels{"EnglishNameAndCode", QStringLiteral("[French]"), QStringLiteral("[de]"),
                             QStringLiteral("fr"), QStringLiteral("de")},
                      Labels{"NoLanguage", QStringLiteral("[Wort]"), QStringLiteral("[Vokabel]"),
                             QStringLiteral("de"), QStringLiteral("de")}),
    [](const ::testing::TestParamInfo<Labels> &info) { return std::string(info.param.name); });

// "Frage vorlesen" reads each question as it shows, in the order asked, and
// is kept for the next start.
TEST_F(WithSpeechService, FrageVorlesen_ReadsEachNewQuestion)
{
    writeFile(QStringLiteral("Drei.dic"), kDreiEintraege);
    start();
    choose(QStringLiteral("Drei.dic"));
    click("abfr2"); // English is typed: the questions are German
    ASSERT_FALSE(widget<QCheckBox>("fragevorlesen")->isChecked());
    click("fragevorlesen");
    click("starten");
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        expected << line(QStringLiteral("de"), frage());
        ASSERT_TRUE(service.waitForSpoken(i + 1));
        answerWrong();
    }
    EXPECT_EQ(service.spokenOnceThere(3), expected);

    makeWindow();
    EXPECT_TRUE(widget<QCheckBox>("fragevorlesen")->isChecked());
}

// A question by picture alone has nothing to read: the quiz panel's button
// is greyed out, and neither Ctrl+L nor "Frage vorlesen" says anything.
TEST_F(WithSpeechService, PictureOnlyQuestion_HasNothingToRead)
{
    writeFile(QStringLiteral("Bilder.dic"), QStringLiteral("[Deutsch]\t[Englisch]\t[C]\t[D]\n\n"
                                                           "Hund\tdog\tTier\thund.bmp\n"
                                                           "Katze\tcat\tTier\tkatze.bmp\n"));
    start();
    choose(QStringLiteral("Bilder.dic"));
    writeEntryPicture(0);
    writeEntryPicture(1);
    click("nurbildzeigen");
    click("fragevorlesen");
    click("starten");
    ASSERT_EQ(frage(), QStringLiteral("(siehe Bild)"));
    EXPECT_FALSE(quizVorlesen()->isEnabled());
    EXPECT_EQ(quizVorlesen()->accessibleDescription(), QString()); // speech is there
    QTest::keyClick(antwort(), Qt::Key_L, Qt::ControlModifier);
    QTest::qWait(1000);
    EXPECT_EQ(service.spoken(), QStringList());
}

class WithoutSpeechService : public ReadAloudTest
{
  protected:
    PrivateSpeechService noService{false};
};

// No service to reach: the program starts and quizzes as ever, without a
// message; both "vorlesen" and "Frage vorlesen" are greyed out and say why,
// and "Frage vorlesen", ticked in an earlier run, stays ticked and does
// nothing.
TEST_F(WithoutSpeechService, ButtonsGreyedOut_StartQuiet)
{
    writeFile(QStringLiteral("Drei.dic"), kDreiEintraege);
    QSettings(folder.filePath(QStringLiteral("Merkulon.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Sprache/FrageVorlesen"), true);
    start();
    auto *frageVorlesen = widget<QCheckBox>("fragevorlesen");
    EXPECT_TRUE(frageVorlesen->isChecked());
    EXPECT_FALSE(frageVorlesen->isEnabled());
    EXPECT_EQ(frageVorlesen->toolTip(), kKeineSprachausgabe);
    EXPECT_EQ(frageVorlesen->accessibleDescription(), kKeineSprachausgabe);
    choose(QStringLiteral("Drei.dic"));
    click("starten");
    ASSERT_FALSE(frage().isEmpty());
    EXPECT_FALSE(quizVorlesen()->isEnabled());
    EXPECT_EQ(quizVorlesen()->toolTip(), kKeineSprachausgabe);
    EXPECT_EQ(quizVorlesen()->accessibleDescription(), kKeineSprachausgabe);
    QTest::keyClick(antwort(), Qt::Key_L, Qt::ControlModifier);

    int solutions = 0;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        auto *vorlesen = window.findChild<QPushButton *>(QStringLiteral("vorlesen"));
        EXPECT_FALSE(vorlesen->isEnabled());
        EXPECT_EQ(vorlesen->toolTip(), kKeineSprachausgabe);
        EXPECT_EQ(vorlesen->accessibleDescription(), kKeineSprachausgabe);
        ++solutions;
        return 0;
    };
    for (int i = 0; i < 3; ++i)
        answerWrong();
    EXPECT_EQ(solutions, 3);
    EXPECT_EQ(dialogs.texts(QStringLiteral("information")), QStringList{QStringLiteral("Test beendet!")});
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(noService.socketExists()) << "a service was started";
}

// A service that takes the connection and never answers, as one that hangs
// or is still starting: the window starts and quizzes at once, greys out
// "vorlesen" until the service answers, and closes without waiting for it.
TEST_F(WithoutSpeechService, ServiceNotAnswering_WindowDoesNotWait)
{
    ASSERT_TRUE(noService.listenWithoutAnswering());
    writeFile(QStringLiteral("Drei.dic"), kDreiEintraege);
    makeWindow();
    auto *timer = mainWindow->findChild<QTimer *>(QStringLiteral("starttimer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 2000));
    choose(QStringLiteral("Drei.dic"));
    click("fragevorlesen");
    click("starten");
    EXPECT_FALSE(frage().isEmpty());
    EXPECT_FALSE(quizVorlesen()->isEnabled());
    EXPECT_EQ(quizVorlesen()->toolTip(), kKeineSprachausgabe);
    EXPECT_FALSE(speechClient->knowsAvailability());

    // Waiting for the service here would hang the test until its timeout.
    mainWindow.reset();
    speechClient.reset();
}
