#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class Dialogs;
class QAbstractBarSeries;
class QChartView;
class QGridLayout;
class QLabel;
struct LearningProgress;

namespace Ui {
class LearningProgressWindow;
}

// The "Lernstand" window: for one direction of the loaded dictionary, the
// entries per box, the entries due today and on each of the next 7 days, and
// the answers of the last 30 days, each as a chart and as texts that Tab
// reaches and a screen reader reads. It shows the figures its caller hands it
// and reads no file, so that whatever the journal has to warn about is said
// once, by the caller.
class LearningProgressWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit LearningProgressWindow(Dialogs &dialogs, QWidget *parent = nullptr);
    ~LearningProgressWindow() override;

    // Shows `figures` modally, titled after the dictionary's file name and
    // captioned "suche nach <directionLabel>" as the main window names the
    // direction, and returns when the window has been closed.
    void anzeigen(const QString &dictionaryFileName, const QString &directionLabel,
                  const LearningProgress &figures);

  private:
    void showCaption(const QString &dictionaryFileName, const QString &directionLabel);
    void showBoxes(const LearningProgress &figures);
    void showDue(const LearningProgress &figures);
    void showLastDays(const LearningProgress &figures);
    // A text figure in `grid` at the next place of `columns` columns.
    QLabel *addFigure(QGridLayout &grid, int columns, const QString &text);
    // Shows `series` over `categories` in `view`, with a count axis up to at
    // least `highest`; the chart takes its fonts and colours from the window,
    // as its other texts.
    void showChart(QChartView &view, QAbstractBarSeries *series, const QStringList &categories, int highest);
    void chainTabOrder();

    Ui::LearningProgressWindow *ui;
    Dialogs &m_dialogs;
    // The text figures in the order Tab reaches them, before "schließen".
    QList<QLabel *> m_figures;
};
