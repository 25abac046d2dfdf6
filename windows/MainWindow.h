#pragma once

#include "DictionaryFile.h"
#include "Options.h"
#include "Quiz.h"
#include "ReadAloudButton.h"
#include "Shuffle.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Dialogs;
class DictionaryEditor;
class PictureViewer;
class QComboBox;
class QKeyEvent;
class SolutionWindow;

namespace pictures {
class PictureLoader;
}

namespace session {
class LearningSession;
}

namespace speech {
class Speech;
}

namespace Ui {
class MainWindow;
}

// The program's version as its caption shows it.
inline const QString version = QStringLiteral("1.02a - 04.06.2005");

// The main window: dictionary list, directions, the quiz with its statistics,
// and the help text. It hands the learning session its settings and what the
// user does, and shows what the session returns, the quiz in one place
// (showQuiz). It owns the windows it opens: the solution window, the picture
// viewer and the editor, each made when it is first needed; they ask it for
// the viewer.
class MainWindow : public QWidget
{
    Q_OBJECT

  public:
    // It shows `options` and tells of every change by optionsChanged; the
    // program object keeps them. `speech` reads questions and solutions
    // aloud; the start timer starts it. The quiz draws its seed from
    // `clock`; tests replay a quiz with a fixed one.
    MainWindow(session::LearningSession &session, pictures::PictureLoader &pictures, Dialogs &dialogs,
               speech::Speech &speech, const Options &options, quiz::Clock clock = quiz::utcMillisecondsOfDay,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills the dictionary list with the program folder's "*.dic" entries,
    // sorted by name ignoring case; nothing is selected afterwards.
    void dicwahllesen();
    // Loads the dictionary of that file name in the program folder, shows
    // what loading reports and, when it loaded, refreshes the entry count
    // and the directions.
    // With onlyWhole, a file that cannot be read whole is not loaded at
    // all: its messages show, and the dictionary loaded before stays.
    dic::LoadOutcome dicladen(const std::string &name, bool onlyWhole = false);
    // Ends the quiz on screen; with reset the statistics are cleared too.
    void teststoppen(bool reset);
    // "neu anl.": creates a dictionary from the template and edits it.
    void neuesdic();

    QComboBox &dicwahl();
    SolutionWindow &solutionWindow();
    PictureViewer &pictureViewer();
    DictionaryEditor &dictionaryEditor();

  signals:
    // The user changed one of the options.
    void optionsChanged(const Options &options);

  private slots:
    void starttimerTimer();
    void dicwahlChange();
    void startenClick();
    void fehleruebenClick();
    void editierenClick();
    void neuClick();
    void importierenClick();
    void exportierenClick();
    void abfr1Click();
    void abfr2Click();
    void weiterClick();
    void abbrechenClick();
    void i_picClick();
    void optionsChange();
    void lernstandClick();
    void optionenClick();
    void tabelleClick();
    void uebersichtClick();
    void vorlesenClick();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void FormCreate();
    void layOutButtonsLeftOfNeu();
    void describeForScreenReaders();
    void antwortKeyPress(const QKeyEvent &key);
    void captionsAfterLoad();
    // Selects the list's item of a dictionary just made or chosen in the
    // "Übersicht", for the eye only, and loads the dictionary by its name as
    // a choice of the user's would; false when the list does not hold it (a
    // name the listing cannot show).
    bool chooseNewDictionary(const std::string &name);
    // Around the editor and the table: the quiz reset and the file loaded
    // again before and after `editAndSay`, which edits and says whether it
    // saved.
    void editLoadedDictionary(const std::function<bool()> &editAndSay);
    void testweiter();
    // The mistakes of the last round belong to the dictionary and direction
    // they were made in.
    void forgetMistakes();
    // The dictionary loaded, or nothing before the first load.
    std::string loadedName() const;

    // What the settings panel asks of a quiz.
    quiz::QuizSettings quizSettings() const;
    quiz::JudgingOptions judgingOptions() const;
    // Shows what a quiz operation returned: the one place where the quiz's
    // part of the window changes.
    void showQuiz(const quiz::QuizScreen &screen);
    // The enabling of the quiz's controls, all in one place.
    void updateQuizControls(bool running);
    // The quiz panel instead of the settings panel while a quiz runs.
    void showQuizPanel(bool running);
    // A new question: frage, the picture, and an empty antwort with the focus.
    void showQuestion(const quiz::Question &question);
    void setQuestionText(const std::string &text, const std::string &language = {});
    // Fits the entry's picture into the 160 box; false when it shows none
    // (no picture name, or a picture that cannot be shown).
    bool showPicture(std::int32_t entry);
    // The solution window for the answer just judged; "Ich hatte recht"
    // there counts it right after all.
    void showSolution(const quiz::JudgedAnswer &judged);
    // The picture viewer, for this window and the windows it owns.
    void showInViewer(const QString &path);
    // "exportieren", "Lernstand" and "Tabelle" work exactly while a
    // dictionary is loaded.
    void updateDictionaryControls(bool loaded);
    // Counts "<n> fällig" again when the next learning day starts.
    void armDayTimer();
    // With "Zuletzt benutztes Wörterbuch laden": the loaded dictionary and
    // its direction are kept for the next start.
    void rememberDictionary();
    void loadLastDictionary();

    // "<n> fällig" for the loaded dictionary and the chosen direction.
    void showDueCount();
    // The first journal failure of the program run, if the session has one.
    void showJournalWarning();
    dic::Direction direction() const;
    // The one place that learns which question shows (none: empty text) and
    // in which language: "vorlesen" reads it, and with "Frage vorlesen" it
    // is read at once. A question by picture alone has nothing to read.
    void questionShown(const std::string &frage, const std::string &language);
    void showReadAloud();

    Ui::MainWindow *ui;
    session::LearningSession &m_session;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    speech::Speech &m_speech;
    quiz::Clock m_clock;
    Options m_options; // as last told by optionsChanged
    QTimer starttimer{this};
    QTimer m_dayTimer{this};
    std::optional<ReadAloudButton> m_readAloud;     // made with the controls
    std::optional<ReadAloudButton> m_readQuestions; // "Frage vorlesen", greyed out without speech
    // The question on screen, whole, and its direction's label, for "vorlesen".
    QString m_question;
    std::string m_questionLabel;
    // Children of this window, made at their first use.
    PictureViewer *m_viewer = nullptr;
    SolutionWindow *m_solution = nullptr;
    DictionaryEditor *m_editor = nullptr;
};
