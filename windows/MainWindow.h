#pragma once

#include "DicFormat.h"
#include "Quiz.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QKeyEvent;

namespace Ui {
class TMainform;
}

// The program's version as its caption shows it.
inline const QString version = QStringLiteral("1.02a - 04.06.2005");

// The main window: dictionary list, directions, the quiz with its statistics,
// and the help text. It is the quiz engine's view: the engine reads and
// writes its controls through the QuizView operations.
class TMainform : public QWidget, public quiz::QuizView
{
    Q_OBJECT

  public:
    explicit TMainform(QWidget *parent = nullptr);
    ~TMainform() override;

    // Fills the dictionary list with the program folder's "*.dic" entries,
    // sorted by name ignoring case; nothing is selected afterwards.
    void dicwahllesen();
    // Loads the dictionary chosen in the list, shows what loading reports
    // and, when it loaded, refreshes the entry count and the directions.
    dic::LoadOutcome dicladen();
    // Ends the quiz on screen; with reset the statistics are cleared too.
    void teststoppen(bool reset);
    // "neu anl.": creates a dictionary from the template and edits it.
    void neuesdic();

    QComboBox &dicwahl();
    const QComboBox &dicwahl() const;

    // The seed source of the next quiz; tests replay a quiz with a fixed one.
    void setClock(quiz::Clock clock);

  private slots:
    void starttimerTimer();
    void dicwahlChange();
    void startenClick();
    void editierenClick();
    void neuClick();
    void abfr1Click();
    void abfr2Click();
    void weiterClick();
    void abbrechenClick();
    void i_picClick();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void FormCreate();
    void antwortKeyPress(const QKeyEvent &key);
    void captionsAfterLoad();
    void teststarten();
    void testweiter();

    // quiz::QuizView
    bool richtung1() const override;
    bool richtung2() const override;
    bool nurBild() const override;
    std::string antwort() const override;
    void setAntwort(const std::string &text) override;
    void focusAntwort() override;
    void setFrage(const std::string &text) override;
    void setQuizControlsEnabled(bool enabled) override;
    void setQuizPanelShown(bool running) override;
    void setFortschrittRange(int minimum, int maximum) override;
    void setFortschritt(int progress) override;
    void setStatistik(const std::string &gc, const std::string &sc, const std::string &leistung) override;
    void clearBild() override;
    void showBild(std::int32_t index) override;
    void showLoesung(bool richtig) override;
    void information(const std::string &text) override;

    Ui::TMainform *ui;
    QTimer starttimer{this};
    quiz::Clock m_clock = quiz::utcMillisecondsOfDay;
};

extern TMainform *Mainform;

// Makes the program's four windows in their order: the main window, shown
// as soon as it exists, then the solution window, the picture viewer and
// the editor, which open only on request and are made while the main window
// appears. All of it happens before any input is taken.
void createWindows();
