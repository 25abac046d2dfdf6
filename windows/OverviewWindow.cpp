#include "OverviewWindow.h"

#include "Dialogs.h"
#include "OverviewFigures.h"
#include "OverviewModel.h"
#include "WindowPlacement.h"
#include "ui_OverviewWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>

#include <algorithm>

OverviewWindow::OverviewWindow(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::OverviewWindow), m_dialogs(dialogs), m_model(new OverviewModel(this)),
      m_sorted(new QSortFilterProxyModel(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(OverviewModel::kSortRole);
    m_sorted->setSortLocaleAware(true);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    ui->tabelle->setModel(m_sorted);
    ui->tabelle->verticalHeader()->hide();
    // The list's order until a header is clicked.
    QHeaderView *header = ui->tabelle->horizontalHeader();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    ui->tabelle->setSortingEnabled(true);
    header->setSectionResizeMode(OverviewModel::Name, QHeaderView::Stretch);
    ui->tabelle->installEventFilter(this);
    connect(ui->tabelle, &QAbstractItemView::doubleClicked, this, &OverviewWindow::choose);
    connect(ui->schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

OverviewWindow::~OverviewWindow()
{
    stopReading();
    delete ui;
}

std::optional<OverviewChoice> OverviewWindow::anzeigen(const std::string &programFolder,
                                                       const std::vector<std::string> &names,
                                                       journal::Clock clock)
{
    stopReading();
    m_choice.reset();
    ui->tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->reset(names);
    showDueToday();
    sizeColumns();
    if (m_sorted->rowCount() > 0)
        ui->tabelle->setCurrentIndex(m_sorted->index(0, OverviewModel::Name));
    ui->tabelle->setFocus(Qt::OtherFocusReason);
    centreOnDesktop(*this);
    startReading(programFolder, names, std::move(clock));
    m_dialogs.execModal(*this);
    stopReading();
    return m_choice;
}

void OverviewWindow::done(int result)
{
    // Closed: what is still unread is of no use, and the reading stops
    // after the dictionary at hand.
    m_reader.request_stop();
    QDialog::done(result);
}

bool OverviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The table takes Enter for the choice of its row, before the dialog
    // would take it for its default button.
    if (watched == ui->tabelle && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(ui->tabelle->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OverviewWindow::startReading(const std::string &programFolder, const std::vector<std::string> &names,
                                  journal::Clock clock)
{
    const int reading = ++m_reading;
    m_reader =
        std::jthread([this, reading, programFolder, names, clock = std::move(clock)](std::stop_token stop) {
            for (std::size_t row = 0; row < names.size() && !stop.stop_requested(); ++row) {
                journal::OverviewFigures figures =
                    journal::overviewFiguresOf(programFolder + names[row], clock);
                // Shown by the window's own thread. Posted to the window, the
                // call goes with it: one still waiting when it is deleted is
                // dropped, and its destructor waits for this thread first.
                QMetaObject::invokeMethod(
                    this,
                    [this, reading, row, figures = std::move(figures)]() mutable {
                        showFigures(reading, static_cast<int>(row), std::move(figures));
                    },
                    Qt::QueuedConnection);
            }
        });
}

void OverviewWindow::stopReading()
{
    if (m_reader.joinable()) {
        m_reader.request_stop();
        m_reader.join();
    }
}

void OverviewWindow::showFigures(int reading, int row, journal::OverviewFigures figures)
{
    if (reading != m_reading)
        return;
    m_model->setFigures(row, std::move(figures));
    showDueToday();
    if (m_model->rowsRead() == m_model->rowCount())
        emit allRowsRead();
}

void OverviewWindow::showDueToday()
{
    const QString text = m_model->dueTodayText();
    ui->summe->setText(text);
    ui->summe->setAccessibleName(text);
}

// Each figure's column as wide as its title or its widest text, so that
// the columns do not jump as the rows come in; the names take the rest.
void OverviewWindow::sizeColumns()
{
    const QFontMetrics metrics = ui->tabelle->fontMetrics();
    const QFontMetrics headerMetrics = ui->tabelle->horizontalHeader()->fontMetrics();
    const int padding = 4 * ui->tabelle->style()->pixelMetric(QStyle::PM_HeaderMargin) + metrics.height();
    for (int column = OverviewModel::Entries; column < OverviewModel::ColumnCount; ++column) {
        const QString widest = column == OverviewModel::Entries         ? QStringLiteral("nicht lesbar")
                               : column == OverviewModel::LastPractised ? QStringLiteral("00.00.0000")
                                                                        : QStringLiteral("00000");
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        ui->tabelle->setColumnWidth(
            column,
            std::max(metrics.horizontalAdvance(widest), headerMetrics.horizontalAdvance(title)) + padding);
    }
}

void OverviewWindow::choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = m_sorted->mapToSource(index).row();
    m_choice = OverviewChoice{m_model->name(row), index.column() == OverviewModel::DueSecond
                                                      ? journal::Direction::Second
                                                      : journal::Direction::First};
    accept();
}
