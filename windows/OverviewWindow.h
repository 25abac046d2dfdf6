#pragma once

#include "JournalClock.h"
#include "JournalLine.h"

#include <QDialog>

#include <optional>
#include <string>
#include <thread>
#include <vector>

class Dialogs;
class OverviewModel;
class QModelIndex;
class QSortFilterProxyModel;

namespace Ui {
class OverviewWindow;
}

namespace journal {
struct OverviewFigures;
}

// The dictionary chosen in the "Übersicht", and the direction to ask it in.
struct OverviewChoice
{
    std::string name; // the file name as the list gives it
    journal::Direction direction = journal::Direction::First;

    bool operator==(const OverviewChoice &) const = default;
};

// The "Übersicht": what is due today in every dictionary of the program
// folder, one row each. It shows at once and fills its rows as a thread of
// its own reads each dictionary and its journal, so that a folder of many
// large dictionaries never keeps the learner waiting; closing stops the
// reading. It only reads: no file is written and no message shown.
class OverviewWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit OverviewWindow(Dialogs &dialogs, QWidget *parent = nullptr);
    ~OverviewWindow() override;

    // Shows the dictionaries `names` of programFolder (which ends in "/") in
    // this order, modally. Enter or a double-click on a row closes the window
    // and returns that dictionary, with direction 2 when the current cell is
    // in "fällig Richtung 2" and 1 otherwise; Escape, "schließen" and the
    // close box return nothing.
    std::optional<OverviewChoice> anzeigen(const std::string &programFolder,
                                           const std::vector<std::string> &names, journal::Clock clock);

    void done(int result) override;

  signals:
    // Every row has its figures.
    void allRowsRead();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void startReading(const std::string &programFolder, const std::vector<std::string> &names,
                      journal::Clock clock);
    void stopReading();
    void showFigures(int reading, int row, journal::OverviewFigures figures);
    void showDueToday();
    void sizeColumns();
    void choose(const QModelIndex &index);

    Ui::OverviewWindow *ui;
    Dialogs &m_dialogs;
    OverviewModel *m_model;
    QSortFilterProxyModel *m_sorted;
    std::optional<OverviewChoice> m_choice;
    // Counts the readings started: figures a reading stopped earlier had
    // already sent are not shown in the rows of a later one.
    int m_reading = 0;
    std::jthread m_reader;
};
