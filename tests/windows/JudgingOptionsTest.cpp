#include "MainWindowFixture.h"

#include "Quiz.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace {

const QString kZwei = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\n\n"
                                     "Café\tcoffee shop\n"
                                     "Tisch\ttable\n");

// The bytes of a literal that may hold NUL bytes, without its closing one.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

} // namespace

class JudgingOptionsTest : public MainWindowTest
{
  protected:
    QString ini() const { return folder.filePath(QStringLiteral("Merkulon.ini")); }
    QByteArray iniBytes() const
    {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    bool checked(const char *option) const { return widget<QCheckBox>(option)->isChecked(); }
    QString options() const
    {
        return QStringLiteral("%1 %2").arg(checked("akzenteignorieren")).arg(checked("tippfehlerverzeihen"));
    }

    // A whole quiz of the two entries, asked in their order, each answered
    // with `typed`; returns the solution windows' captions.
    QStringList quiz(const QStringList &typed)
    {
        writeFile(QStringLiteral("zwei.dic"), kZwei);
        dicwahllesen();
        choose(QStringLiteral("zwei.dic"));
        QStringList captions;
        dialogs.defaultModalHandler = [&](QDialog &window) {
            captions << window.windowTitle();
            return 0;
        };
        click("starten");
        for (const QString &answer : typed) {
            QTest::keyClicks(widget<QLineEdit>("antwort"), answer);
            click("weiter");
        }
        dialogs.defaultModalHandler = nullptr;
        return captions;
    }

    void dicwahllesen() { mainWindow->dicwahllesen(); }
};

// Both off at the first start, and no file written for it; each change is
// written at once and holds at the next start.
TEST_F(JudgingOptionsTest, OffByDefaultAndKeptThroughARestart)
{
    start();
    EXPECT_EQ(options(), QStringLiteral("0 0"));
    EXPECT_EQ(widget<QCheckBox>("akzenteignorieren")->text(), QStringLiteral("Akzente ignorieren"));
    EXPECT_EQ(widget<QCheckBox>("tippfehlerverzeihen")->text(), QStringLiteral("Tippfehler verzeihen"));
    quiz({QStringLiteral("Cafe"), QStringLiteral("Tisch")});
    EXPECT_FALSE(QFile::exists(ini()));

    click("akzenteignorieren");
    EXPECT_TRUE(QFile::exists(ini()));
    start(); // the program started anew on the same folder
    EXPECT_EQ(options(), QStringLiteral("1 0"));

    click("tippfehlerverzeihen");
    click("akzenteignorieren");
    start();
    EXPECT_EQ(options(), QStringLiteral("0 1"));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// A Merkulon.ini that cannot be read as the program writes it means both
// options off; the program starts, and the file stays byte for byte as it
// is until an option changes, which writes it anew.
TEST_F(JudgingOptionsTest, DamagedFileMeansOffAndStaysAsItIsUntilAChange)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not text", raw("\x00\xff\xfe\x01[[[\n=\n\xc3\x28 AkzenteIgnorieren=true\n")},
        {"values not written by the program",
         QByteArray("[Bewertung]\nAkzenteIgnorieren=vielleicht\nTippfehlerVerzeihen=\n")},
        {"cut off", QByteArray("[Bewertung]\nAkzenteIgn")},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(ini());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        start();
        EXPECT_EQ(options(), QStringLiteral("0 0"));
        quiz({QStringLiteral("Cafe"), QStringLiteral("Tisch")});
        start();
        EXPECT_EQ(iniBytes(), c.bytes);

        click("tippfehlerverzeihen");
        EXPECT_NE(iniBytes(), c.bytes);
        start();
        EXPECT_EQ(options(), QStringLiteral("0 1"));
        click("tippfehlerverzeihen"); // off again for the next case
        EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
    }
}

// A Merkulon.ini that cannot be read or written at all, here a folder of
// that name: the options are off and can be changed for the run.
TEST_F(JudgingOptionsTest, UnreadableFileMeansOffAndTheOptionsStillWork)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Merkulon.ini")));
    start();
    EXPECT_EQ(options(), QStringLiteral("0 0"));
    click("akzenteignorieren");
    EXPECT_EQ(quiz({QStringLiteral("cafe"), QStringLiteral("Tisch")}),
              (QStringList{QStringLiteral("richtig"), QStringLiteral("richtig")}));
    EXPECT_TRUE(QFileInfo(ini()).isDir());
    start();
    EXPECT_EQ(options(), QStringLiteral("0 0"));
}

// The options judge the quiz's answers: without accents "cafe" is "Café";
// a typo forgiven is "fast richtig", counted right, and practised again.
TEST_F(JudgingOptionsTest, JudgeTheAnswersOfTheQuiz)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> options;
        QStringList typed;
        QStringList captions;
        QString leistung;
        bool mistakes;
    };
    const Case cases[] = {
        {"off",
         {},
         {QStringLiteral("cafe"), QStringLiteral("Tsich")},
         {QStringLiteral("leider falsch"), QStringLiteral("leider falsch")},
         QStringLiteral("0.0"),
         true},
        {"accents",
         {"akzenteignorieren"},
         {QStringLiteral("CAFE"), QStringLiteral("Tisch")},
         {QStringLiteral("richtig"), QStringLiteral("richtig")},
         QStringLiteral("100.0"),
         false},
        {"typos",
         {"tippfehlerverzeihen"},
         {QStringLiteral("Cafe"), QStringLiteral("Tsich")},
         {QStringLiteral("leider falsch"), QStringLiteral("fast richtig")},
         QStringLiteral("50.0"),
         true},
        {"both",
         {"akzenteignorieren", "tippfehlerverzeihen"},
         {QStringLiteral("cafe"), QStringLiteral("tisch")},
         {QStringLiteral("richtig"), QStringLiteral("richtig")},
         QStringLiteral("100.0"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini());
        start();
        for (const char *option : c.options)
            click(option);
        EXPECT_EQ(quiz(c.typed), c.captions);
        EXPECT_EQ(text("leistung"), c.leistung);
        EXPECT_EQ(widget<QWidget>("fehlerueben")->isEnabled(), c.mistakes);
    }
}
