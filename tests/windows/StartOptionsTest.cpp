#include "MainWindowFixture.h"

#include "DictionaryFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>

// The options of "Optionen" through the main window: judging whole answers
// only, and the start with the dictionary last used.
class StartOptionsTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeFile(QStringLiteral("drei.dic"), kDreiEintraege);
        writeFile(QStringLiteral("zwei.dic"),
                  QStringLiteral("[Deutsch]\t[Englisch]\t[]\n\ndas Haus\tthe house\nder Baum\tthe tree\n"));
    }

    QString ini() const { return folder.filePath(QStringLiteral("Merkulon.ini")); }

    // Opens "Optionen" and ticks or unticks the named box by a click.
    void toggleInOptions(const char *box)
    {
        dialogs.modalHandlers.push_back([box](QDialog &window) {
            auto *check = window.findChild<QCheckBox *>(QString::fromLatin1(box));
            EXPECT_NE(check, nullptr) << box;
            if (check != nullptr)
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
            return 0;
        });
        click("optionen");
    }

    // Answers the one question shown in direction 2 and returns the caption
    // of its solution window.
    QString solutionFor(const QString &typed)
    {
        QString caption;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            caption = window.windowTitle();
            return 0;
        });
        QTest::keyClicks(widget<QLineEdit>("antwort"), typed);
        QTest::keyClick(widget<QLineEdit>("antwort"), Qt::Key_Return);
        return caption;
    }
};

// "Nur ganze Antworten" holds an answer to the whole term: "the hous" is no
// longer right for "the house"; unticked, the part counts as before.
TEST_F(StartOptionsTest, NurGanzeAntworten_JudgesOnlyWholeAnswers)
{
    start();
    choose(QStringLiteral("zwei.dic"));
    click("abfr2");
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        if (whole)
            toggleInOptions("nurganzeantworten");
        click("starten");
        const wortrec &w = session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())];
        const QString part = toQString(w.s2).chopped(1);
        EXPECT_EQ(solutionFor(part), whole ? QStringLiteral("leider falsch") : QStringLiteral("richtig"));
        click("abbrechen");
    }
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat)
                  .value(QStringLiteral("Bewertung/NurGanzeAntworten"))
                  .toString(),
              QStringLiteral("true"));
}

// Ticked, the dictionary and direction last chosen are there at the next
// start, as if the user had chosen them; unticked, the start is empty.
TEST_F(StartOptionsTest, LastDictionary_IsLoadedWithItsDirectionAtTheNextStart)
{
    start();
    choose(QStringLiteral("drei.dic"));
    toggleInOptions("letzteswoerterbuchladen");
    choose(QStringLiteral("zwei.dic"));
    click("abfr2");

    dialogs.shown.clear();
    start(); // the program started anew
    EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("zwei.dic"));
    EXPECT_EQ(text("dc"), QStringLiteral("2 Einträge"));
    EXPECT_TRUE(widget<QRadioButton>("abfr2")->isChecked());
    EXPECT_TRUE(widget<QPushButton>("exportieren")->isEnabled());
    EXPECT_TRUE(dialogs.shown.empty());

    toggleInOptions("letzteswoerterbuchladen");
    start();
    EXPECT_EQ(mainWindow->dicwahl().currentIndex(), -1);
    EXPECT_TRUE(widget<QRadioButton>("abfr1")->isChecked());
    EXPECT_FALSE(widget<QPushButton>("exportieren")->isEnabled());
}

// A dictionary last used that is gone or damaged says so as choosing it
// would, and nothing is loaded.
TEST_F(StartOptionsTest, LastDictionary_GoneOrDamaged_WarnsAndLoadsNothing)
{
    start();
    toggleInOptions("letzteswoerterbuchladen");
    choose(QStringLiteral("zwei.dic"));
    struct Case
    {
        const char *name;
        bool remove;
        QString warning;
    };
    const Case cases[] = {
        {"damaged", false, toQString(dic::kHeaderRejected)},
        {"gone", true, toQString(dic::kReadFailed) + QStringLiteral("Datei nicht gefunden")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.remove)
            ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("zwei.dic"))));
        else
            writeFile(QStringLiteral("zwei.dic"), QStringLiteral("kein Kopf\nHaus\thouse\n"));
        dialogs.shown.clear();
        start();
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{c.warning});
        EXPECT_EQ(mainWindow->dicwahl().currentIndex(), -1);
        EXPECT_FALSE(widget<QPushButton>("exportieren")->isEnabled());
        EXPECT_FALSE(widget<QPushButton>("tabelle")->isEnabled());
    }
}

// "Übersicht" from the main window: Enter on a row's "fällig Richtung 2"
// cell loads that dictionary as choosing it would, in direction 2. With
// "Übersicht beim Start zeigen" it opens right after the start, after the
// dictionary last used is loaded; unticked, nothing opens.
TEST_F(StartOptionsTest, Uebersicht_StartsTheRowChosenAndOpensAtTheStartWhenWished)
{
    int overviews = 0;
    QString loadedWhenShown;
    const auto chooseSecondRow = [&](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Übersicht"));
        ++overviews;
        loadedWhenShown = mainWindow->dicwahl().currentText();
        auto *table = window.findChild<QTableView *>(QStringLiteral("tabelle"));
        EXPECT_NE(table, nullptr);
        if (table == nullptr)
            return 0;
        // The list's order: drei.dic, zwei.dic.
        EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 2; }, 5000));
        table->setCurrentIndex(table->model()->index(1, 4));
        QTest::keyClick(table, Qt::Key_Return);
        return int(window.result());
    };

    start();
    dialogs.modalHandlers.push_back(chooseSecondRow);
    click("uebersicht");
    EXPECT_EQ(overviews, 1);
    EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("zwei.dic"));
    EXPECT_EQ(text("dc"), QStringLiteral("2 Einträge"));
    EXPECT_TRUE(widget<QRadioButton>("abfr2")->isChecked());

    start(); // unticked: nothing opens
    EXPECT_EQ(overviews, 1);

    QSettings settings(ini(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Start/UebersichtZeigen"), true);
    settings.setValue(QStringLiteral("Start/LetztesWoerterbuchLaden"), true);
    settings.setValue(QStringLiteral("Start/LetztesWoerterbuch"), QStringLiteral("drei.dic"));
    settings.sync();
    dialogs.modalHandlers.push_back(chooseSecondRow);
    start();
    EXPECT_EQ(overviews, 2);
    EXPECT_EQ(loadedWhenShown, QStringLiteral("drei.dic")) << "the dictionary last used comes first";
    EXPECT_EQ(mainWindow->dicwahl().currentText(), QStringLiteral("zwei.dic"));
    EXPECT_TRUE(widget<QRadioButton>("abfr2")->isChecked());
}

// "Tabelle" opens on the loaded dictionary, as "editieren" does; a save
// there is what the main window shows after it closes.
TEST_F(StartOptionsTest, Tabelle_OpensOnTheLoadedDictionaryAndItsSaveIsLoadedAfter)
{
    start();
    EXPECT_FALSE(widget<QPushButton>("tabelle")->isEnabled());
    choose(QStringLiteral("zwei.dic"));
    ASSERT_TRUE(widget<QPushButton>("tabelle")->isEnabled());
    dialogs.modalHandlers.push_back([&](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tabelle – zwei.dic"));
        auto *table = window.findChild<QTableView *>();
        EXPECT_NE(table, nullptr);
        if (table == nullptr)
            return 0;
        EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("das Haus"));
        table->model()->setData(table->model()->index(0, 1), QStringLiteral("the home"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("speichern")), Qt::LeftButton);
        window.reject();
        return int(window.result());
    });
    click("tabelle");
    EXPECT_TRUE(dialogs.modalHandlers.empty());
    EXPECT_EQ(session->dictionary().worte[0].s2, "the home");
    EXPECT_EQ(text("dc"), QStringLiteral("2 Einträge"));
}
