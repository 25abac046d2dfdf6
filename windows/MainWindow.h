#pragma once

#include "DictionaryFile.h"
#include "JournalClock.h"
#include "Options.h"
#include "Quiz.h"
#include "ReadAloudButton.h"
#include "Shuffle.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct Datenrec;
class Dialogs;
class DictionaryEditor;
class PictureViewer;
class QComboBox;
class QKeyEvent;
class SolutionWindow;

namespace journal {
class Replay;
enum class Direction;
} // namespace journal

namespace pictures {
class PictureLoader;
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
// and the help text. It hands the quiz operations its settings and the
// answer, and shows what they return in one place (showQuiz). It owns the
// windows it opens: the solution window, the picture viewer and the editor,
// each made when it is first needed; they ask it for the viewer.
class MainWindow : public QWidget
{
    Q_OBJECT

  public:
    // The quiz draws its seed from `clock`; tests replay a quiz with a
    // fixed one. It shows `options` and tells of every change by
    // optionsChanged; the program object keeps them.
    // `speech` reads questions and solutions aloud; the start timer starts it.
    // The learning journal takes the time of answers and today's date from
    // `journalClock`.
    MainWindow(Datenrec &daten, pictures::PictureLoader &pictures, Dialogs &dialogs, const Options &options,
               speech::Speech &speech, std::string programFolder,
               quiz::Clock clock = quiz::utcMillisecondsOfDay,
               journal::Clock journalClock = journal::systemClock(), QWidget *parent = nullptr);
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
    void vorlesenClick();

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
    void setQuestionText(const std::string &text);
    // Fits the entry's picture into the 160 box; false when it shows none
    // (no picture name, or a picture that cannot be shown).
    bool showPicture(std::int32_t entry);
    // The solution window for the answer just judged; "Ich hatte recht"
    // there counts it right after all.
    void showSolution(const quiz::JudgedAnswer &judged);
    // The picture viewer, for this window and the windows it owns.
    void showInViewer(const QString &path);
    // "exportieren" and "Lernstand" work exactly while a dictionary is loaded.
    void updateDictionaryControls(bool loaded);

    // The learning journal (JournalFile.h): read once per load and kept as
    // a replay, which every recorded answer updates.
    void loadJournal();
    // Records the final verdict on an answer, as its solution window closed.
    void recordAnswer(const quiz::JudgedAnswer &judged, bool overruled);
    // "<n> fällig" for the loaded dictionary and the chosen direction.
    void showDueCount();
    // The first journal failure of the program run is shown; the quiz goes on.
    void warnAboutJournal(const std::string &path, int errnoValue);
    // "starten" with "nur fällige Einträge": a round of the entries due today.
    void startDueRound();
    journal::Direction direction() const;
    // The one place that learns which question shows (none: empty text):
    // "vorlesen" reads it, and with "Frage vorlesen" it is read at once. A
    // question by picture alone has nothing to read.
    void questionShown(const std::string &frage);
    void showReadAloud();

    Ui::MainWindow *ui;
    Datenrec &m_daten;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    speech::Speech &m_speech;
    std::string m_programFolder;
    quiz::Clock m_clock;
    journal::Clock m_journalClock;
    std::unique_ptr<journal::Replay> m_journal; // of the loaded dictionary; none before the first load
    std::string m_journalPath;
    bool m_journalWarned = false;
    QTimer starttimer{this};
    std::optional<ReadAloudButton> m_readAloud; // made with the controls
    // The question on screen, whole, and its direction's label, for "vorlesen".
    QString m_question;
    std::string m_questionLabel;
    // Children of this window, made at their first use.
    PictureViewer *m_viewer = nullptr;
    SolutionWindow *m_solution = nullptr;
    DictionaryEditor *m_editor = nullptr;
};
