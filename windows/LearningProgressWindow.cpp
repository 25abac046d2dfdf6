#include "LearningProgressWindow.h"

#include "Dialogs.h"
#include "LearningProgress.h"
#include "VisibleText.h"
#include "WindowPlacement.h"
#include "ui_LearningProgressWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// Answers right and wrong in colours that differ without red and green too.
const QColor kRightColour(0x1f, 0x77, 0xb4);
const QColor kWrongColour(0xd9, 0x5f, 0x02);

QString boxName(int box)
{
    return box == 0 ? QStringLiteral("neu") : QStringLiteral("Fach ") + QString::number(box);
}

QString dayText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The days of the charts' axes, short enough for 30 of them side by side.
QString shortDayText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM."));
}

// A count axis from 0 with whole-numbered ticks, 1, 2 or 5 times a power of
// ten apart, about five of them, and a tick's room above the highest bar for
// its count.
QValueAxis *countAxis(int highest)
{
    int step = 1;
    for (int power = 1; step * 5 < highest; power *= 10) {
        for (int factor : {1, 2, 5}) {
            step = factor * power;
            if (step * 5 >= highest)
                break;
        }
    }
    auto *axis = new QValueAxis;
    axis->setRange(0, ((highest + highest / 8) / step + 1) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

void removeFigures(QGridLayout &grid)
{
    while (QLayoutItem *item = grid.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

LearningProgressWindow::LearningProgressWindow(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::LearningProgressWindow), m_dialogs(dialogs)
{
    ui->setupUi(this);
    // A fixed frame with a close box; Escape closes it as well.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The charts say nothing a screen reader could read: their figures are
    // the texts beside them, and Tab goes there.
    for (QChartView *view : {ui->faecherdiagramm, ui->faelligdiagramm, ui->tagesdiagramm}) {
        view->setFocusPolicy(Qt::NoFocus);
        view->setRenderHint(QPainter::Antialiasing);
    }
    ui->tagezahlenflaeche->setAutoFillBackground(false);
    connect(ui->schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

LearningProgressWindow::~LearningProgressWindow()
{
    delete ui;
}

void LearningProgressWindow::anzeigen(const QString &dictionaryFileName, const QString &directionLabel,
                                      const LearningProgress &figures)
{
    for (QGridLayout *grid : {ui->faecherzahlen, ui->faelligzahlen, ui->tagezahlen})
        removeFigures(*grid);
    m_figures.clear();
    showCaption(dictionaryFileName, directionLabel);
    showBoxes(figures);
    showDue(figures);
    showLastDays(figures);
    chainTabOrder();
    adjustSize();
    centreOnDesktop(*this);
    if (!m_figures.isEmpty())
        m_figures.constFirst()->setFocus(Qt::OtherFocusReason);
    m_dialogs.execModal(*this);
}

void LearningProgressWindow::showCaption(const QString &dictionaryFileName, const QString &directionLabel)
{
    // A name or label of any length: the caption shows what fits in the
    // window's width, the screen reader reads a good deal more of it.
    const int room = ui->tagesdiagramm->minimumWidth();
    setWindowTitle(QStringLiteral("Lernstand – ") + visiblePart(dictionaryFileName, 1000));
    const QString caption = QStringLiteral("suche nach ") + visiblePart(directionLabel, 1000);
    ui->richtung->setTextFormat(Qt::PlainText);
    ui->richtung->setMaximumWidth(room);
    ui->richtung->setText(
        ui->richtung->fontMetrics().elidedText(visiblePart(caption, room), Qt::ElideRight, room));
    ui->richtung->setAccessibleName(caption);
    setAccessibleDescription(caption);
}

void LearningProgressWindow::showBoxes(const LearningProgress &figures)
{
    auto *entries = new QBarSet(QStringLiteral("Einträge"));
    QStringList boxes;
    for (int box = 0; box < static_cast<int>(figures.perBox.size()); ++box) {
        const int count = figures.perBox[static_cast<std::size_t>(box)];
        *entries << count;
        boxes << boxName(box);
        addFigure(*ui->faecherzahlen, 3, boxName(box) + QStringLiteral(": ") + QString::number(count));
    }
    auto *series = new QBarSeries;
    series->append(entries);
    showChart(*ui->faecherdiagramm, series, boxes,
              *std::max_element(figures.perBox.begin(), figures.perBox.end()));
}

void LearningProgressWindow::showDue(const LearningProgress &figures)
{
    auto *due = new QBarSet(QStringLiteral("fällig"));
    QStringList days;
    int highest = 0;
    for (std::size_t day = 0; day < figures.due.size(); ++day) {
        const LearningProgress::Due &d = figures.due[day];
        *due << d.count;
        highest = std::max(highest, d.count);
        days << (day == 0 ? QStringLiteral("heute") : shortDayText(d.date));
        addFigure(*ui->faelligzahlen, 2,
                  (day == 0 ? QStringLiteral("heute fällig: ")
                            : QStringLiteral("fällig am ") + dayText(d.date) + QStringLiteral(": ")) +
                      QString::number(d.count));
    }
    auto *series = new QBarSeries;
    series->append(due);
    showChart(*ui->faelligdiagramm, series, days, highest);
}

void LearningProgressWindow::showLastDays(const LearningProgress &figures)
{
    auto *right = new QBarSet(QStringLiteral("richtig"));
    auto *wrong = new QBarSet(QStringLiteral("falsch"));
    right->setColor(kRightColour);
    right->setBorderColor(kRightColour);
    wrong->setColor(kWrongColour);
    wrong->setBorderColor(kWrongColour);
    QStringList days;
    int highest = 0;
    // Newest first in the texts: what was answered lately is read first.
    for (auto day = figures.lastDays.rbegin(); day != figures.lastDays.rend(); ++day) {
        if (day->right + day->wrong > 0)
            addFigure(*ui->tagezahlen, 3,
                      dayText(day->date) + QStringLiteral(": ") + QString::number(day->right) +
                          QStringLiteral(" richtig, ") + QString::number(day->wrong) +
                          QStringLiteral(" falsch"));
    }
    if (ui->tagezahlen->isEmpty())
        addFigure(*ui->tagezahlen, 1, QStringLiteral("keine Antworten in den letzten 30 Tagen"));
    for (const LearningProgress::Day &day : figures.lastDays) {
        *right << day.right;
        *wrong << day.wrong;
        highest = std::max(highest, day.right + day.wrong);
        days << shortDayText(day.date);
    }
    auto *series = new QStackedBarSeries;
    series->append(right);
    series->append(wrong);
    showChart(*ui->tagesdiagramm, series, days, highest);
    // 30 days side by side have room for their dates only upright.
    ui->tagesdiagramm->chart()->axes(Qt::Horizontal).constFirst()->setLabelsAngle(-90);
}

QLabel *LearningProgressWindow::addFigure(QGridLayout &grid, int columns, const QString &text)
{
    const int place = grid.count();
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("zahl%1").arg(m_figures.size()));
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    // Tab stops at every figure, and marks the one it stands on.
    label->setFocusPolicy(Qt::TabFocus);
    label->setStyleSheet(
        QStringLiteral("QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
    grid.addWidget(label, place / columns, place % columns);
    m_figures << label;
    return label;
}

void LearningProgressWindow::showChart(QChartView &view, QAbstractBarSeries *series,
                                       const QStringList &categories, int highest)
{
    const QColor text = palette().color(QPalette::WindowText);
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    // Qt Charts shortens labels it finds crowded to "…", even where they
    // fit; these are short enough for their room.
    x->setTruncateLabels(false);
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis *y = countAxis(highest);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(x), static_cast<QAbstractAxis *>(y)}) {
        series->attachAxis(axis);
        axis->setLabelsFont(font());
        axis->setLabelsColor(text);
    }
    // One series of bars needs no legend: the group box names it. Its bars
    // carry their counts.
    if (series->count() == 1) {
        chart->legend()->hide();
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->barSets().constFirst()->setLabelColor(text);
        series->barSets().constFirst()->setLabelFont(font());
    } else {
        chart->legend()->setAlignment(Qt::AlignTop);
        chart->legend()->setFont(font());
        chart->legend()->setLabelColor(text);
    }
    QChart *old = view.chart();
    view.setChart(chart);
    delete old;
}

void LearningProgressWindow::chainTabOrder()
{
    QWidget *previous = nullptr;
    for (QLabel *figure : std::as_const(m_figures)) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, figure);
        previous = figure;
    }
    if (previous != nullptr)
        QWidget::setTabOrder(previous, ui->schliessen);
}
