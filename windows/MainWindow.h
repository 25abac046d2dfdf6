#pragma once

#include "DictionaryFile.h"
#include "Quiz.h"
#include "Shuffle.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <string>

struct Datenrec;
class Dialogs;
class DictionaryEditor;
class PictureViewer;
class QComboBox;
class QKeyEvent;
class Settings;
class SolutionWindow;

namespace pictures {
class PictureLoader;
}

namespace Ui {
class MainWindow;
}

// The program's version as its caption shows it.
inline const QString version = QStringLiteral("1.02a - 04.06.2005");

// The main window: dictionary list, directions, the quiz with its statistics,
// and the help text. It is the quiz engine's view: the engine reads and
// writes its controls through the QuizView operations. It owns the windows
// it opens: the solution window, the picture viewer and the editor, each
// made when it is first needed.
class MainWindow : public QWidget, public quiz::QuizView
{
    Q_OBJECT

  public:
    // The quiz draws its seed from `clock`; tests replay a quiz with a
    // fixed one. The judging options are shown from `settings` and kept there.
    MainWindow(Datenrec &daten, pictures::PictureLoader &pictures, Dialogs &dialogs, Settings &settings,
               std::string programFolder, quiz::Clock clock = quiz::utcMillisecondsOfDay,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills the dictionary list with the program folder's "*.dic" entries,
    // sorted by name ignoring case; nothing is selected afterwards.
    void dicwahllesen();
    // Loads the dictionary chosen in the list, shows what loading reports
    // and, when it loaded, refreshes the entry count and the directions.
    dic::LoadOutcome dicladen();
    // The same for the dictionary of that file name in the program folder,
    // whatever the list shows.
    dic::LoadOutcome dicladen(const std::string &name);
    // Ends the quiz on screen; with reset the statistics are cleared too.
    void teststoppen(bool reset);
    // "neu anl.": creates a dictionary from the template and edits it.
    void neuesdic();

    QComboBox &dicwahl();
    SolutionWindow &solutionWindow();
    PictureViewer &pictureViewer();
    DictionaryEditor &dictionaryEditor();

  private slots:
    void starttimerTimer();
    void dicwahlChange();
    void startenClick();
    void fehleruebenClick();
    void editierenClick();
    void neuClick();
    void importierenClick();
    void abfr1Click();
    void abfr2Click();
    void weiterClick();
    void abbrechenClick();
    void i_picClick();
    void judgingOptionsChange();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void FormCreate();
    void layOutButtonsLeftOfNeu();
    void describeForScreenReaders();
    void antwortKeyPress(const QKeyEvent &key);
    void captionsAfterLoad();
    // Selects the list's item of a dictionary just made, for the eye only,
    // and loads the dictionary by its name as a choice of the user's would;
    // false when the list does not hold it (a name the listing cannot show).
    bool chooseNewDictionary(const std::string &name);
    void teststarten();
    void testweiter();
    // The mistakes of the last round belong to the dictionary and direction
    // they were made in.
    void forgetMistakes();
    // "Fehler üben" can be pressed exactly while the last round left mistakes.
    void enableFehlerUeben();

    // quiz::QuizView
    bool richtung1() const override;
    bool richtung2() const override;
    bool nurBild() const override;
    quiz::JudgingOptions judgingOptions() const override;
    void setAntwort(const std::string &text) override;
    void focusAntwort() override;
    void setFrage(const std::string &text) override;
    void setQuizControlsEnabled(bool enabled) override;
    void setQuizPanelShown(bool running) override;
    void setFortschrittRange(int minimum, int maximum) override;
    void setFortschritt(int progress) override;
    void setStatistik(const std::string &gc, const std::string &sc, const std::string &leistung) override;
    void clearBild() override;
    bool showBild(std::int32_t index) override;
    bool showLoesung(quiz::Verdict verdict) override;
    void information(const std::string &text) override;

    Ui::MainWindow *ui;
    Datenrec &m_daten;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    Settings &m_settings;
    std::string m_programFolder;
    quiz::Clock m_clock;
    QTimer starttimer{this};
    // Children of this window, made at their first use.
    PictureViewer *m_viewer = nullptr;
    SolutionWindow *m_solution = nullptr;
    DictionaryEditor *m_editor = nullptr;
};
