#include "TableWindow.h"
#include "ui_TableWindow.h"

#include "Dialogs.h"
#include "EditorRules.h"
#include "QtStrings.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace {

// Sorts by the current cell's column, again for the reverse: the keyboard's
// way to what a click on a column header does.
const QKeySequence kSortKey(Qt::CTRL | Qt::Key_R);

} // namespace

TableWindow::TableWindow(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::TableWindow), m_dialogs(dialogs), m_findTimer(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_findTimer->setSingleShot(true);
    m_findTimer->setInterval(0);
    connect(m_findTimer, &QTimer::timeout, this, [this] {
        if (m_model)
            m_model->find(ui->suchen->text());
    });
    connect(ui->suchen, &QLineEdit::textChanged, this, &TableWindow::suchenChanged);
    connect(ui->loeschen, &QPushButton::clicked, this, &TableWindow::loeschenClick);
    connect(ui->speichern, &QPushButton::clicked, this, &TableWindow::speichernClick);
    connect(ui->schliessen, &QPushButton::clicked, this, &TableWindow::reject);

    auto *save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TableWindow::speichernClick);
    addAction(save);

    QHeaderView *rows = ui->tabelle->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 8);
    rows->setAccessibleName(QStringLiteral("Position im Wörterbuch"));
    QHeaderView *columns = ui->tabelle->horizontalHeader();
    columns->setAccessibleName(QStringLiteral("Spalten"));
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    columns->setStretchLastSection(true);
    ui->tabelle->setSortingEnabled(true);
    ui->tabelle->installEventFilter(this);
    ui->suchen->installEventFilter(this);
}

TableWindow::~TableWindow()
{
    delete ui;
}

bool TableWindow::anzeigen(const QString &fileName, dic::Dictionary copy, Standings standings,
                           SaveFunction save)
{
    setWindowTitle(QStringLiteral("Tabelle – ") + fileName);
    m_save = std::move(save);
    m_saved = false;
    m_model = std::make_unique<DictionaryTableModel>(std::move(copy), std::move(standings.standingOf),
                                                     standings.today);
    // The window remembers nothing: file order, no search.
    ui->tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->suchen->clear();
    m_findTimer->stop();
    ui->tabelle->setModel(m_model.get());
    constexpr int kWidths[] = {140, 140, 150, 100, 50, 90};
    for (int c = 0; c < DictionaryTableModel::ColumnCount; ++c)
        ui->tabelle->setColumnWidth(c, kWidths[c]);

    QUndoStack &undo = m_model->undoStack();
    QAction *undoAction = undo.createUndoAction(this);
    undoAction->setShortcut(QKeySequence::Undo);
    QAction *redoAction = undo.createRedoAction(this);
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undoAction);
    addAction(redoAction);
    connect(m_model.get(), &DictionaryTableModel::countChanged, this, &TableWindow::showCount);
    showCount();
    ui->tabelle->setCurrentIndex(m_model->index(0, 0));
    ui->suchen->setFocus();

    m_dialogs.execModal(*this);

    delete undoAction;
    delete redoAction;
    ui->tabelle->setModel(nullptr);
    m_model.reset();
    m_save = nullptr;
    return m_saved;
}

void TableWindow::showCount()
{
    const QString count =
        QStringLiteral("%1 von %2 Einträgen").arg(m_model->shownCount()).arg(m_model->entryCount());
    ui->anzahl->setText(count);
    // Read with the table, so that the count is heard on entering it.
    ui->tabelle->setAccessibleDescription(count);
}

void TableWindow::suchenChanged()
{
    m_findTimer->start();
}

bool TableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto &key = static_cast<QKeyEvent &>(*event);
    if (watched == ui->suchen) {
        // Escape empties the search before it closes the window.
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier &&
            !ui->suchen->text().isEmpty()) {
            if (event->type() == QEvent::KeyPress)
                ui->suchen->clear();
            event->accept();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched != ui->tabelle)
        return QDialog::eventFilter(watched, event);
    bool handled = false;
    tableKey(key, handled);
    return handled || QDialog::eventFilter(watched, event);
}

void TableWindow::tableKey(QKeyEvent &key, bool &handled)
{
    const bool press = key.type() == QEvent::KeyPress;
    // Keys that come up from a cell being edited are the editor's.
    const bool editing = !ui->tabelle->hasFocus();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter) {
        // The table takes Enter, also the one that ends an edit: the window
        // has no default button for it to press.
        if (press && !editing)
            ui->tabelle->edit(ui->tabelle->currentIndex());
        key.accept();
        handled = true;
        return;
    }
    if (editing)
        return;
    // Tab moves between cells; with Ctrl it leaves the table, forward to
    // the buttons or back to "suchen".
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
        (key.modifiers() & Qt::ControlModifier)) {
        if (press) {
            const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
            if (back)
                ui->suchen->setFocus(Qt::BacktabFocusReason);
            else
                ui->loeschen->setFocus(Qt::TabFocusReason);
        }
        key.accept();
        handled = true;
        return;
    }
    const auto run = [&](auto action) {
        if (press)
            (this->*action)();
        key.accept();
        handled = true;
    };
    if (key.matches(QKeySequence::Copy))
        run(&TableWindow::copySelection);
    else if (key.matches(QKeySequence::Paste))
        run(&TableWindow::pasteClipboard);
    else if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier)
        run(&TableWindow::loeschenClick);
    else if (QKeySequence(key.keyCombination()) == kSortKey)
        run(&TableWindow::sortByCurrentColumn);
}

void TableWindow::sortByCurrentColumn()
{
    const int column = ui->tabelle->currentIndex().column();
    if (column < 0)
        return;
    QHeaderView *header = ui->tabelle->horizontalHeader();
    const bool again =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder;
    header->setSortIndicator(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TableWindow::copySelection()
{
    QModelIndexList cells = ui->tabelle->selectionModel()->selectedIndexes();
    if (cells.isEmpty() && ui->tabelle->currentIndex().isValid())
        cells << ui->tabelle->currentIndex();
    const QString text = m_model->copy(cells);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TableWindow::pasteClipboard()
{
    const QModelIndex at = ui->tabelle->currentIndex();
    if (at.isValid())
        m_model->paste(at.row(), at.column(), QGuiApplication::clipboard()->text());
}

void TableWindow::loeschenClick()
{
    std::vector<int> rows;
    for (const QModelIndex &cell : ui->tabelle->selectionModel()->selectedIndexes())
        rows.push_back(cell.row());
    if (rows.empty() && ui->tabelle->currentIndex().isValid())
        rows.push_back(ui->tabelle->currentIndex().row());
    const int column = std::max(0, ui->tabelle->currentIndex().column());
    const int first = rows.empty() ? 0 : *std::min_element(rows.begin(), rows.end());
    m_model->deleteRows(rows);
    // The row that moved up into the place of the first one deleted.
    ui->tabelle->selectionModel()->setCurrentIndex(
        m_model->index(std::min(first, m_model->shownCount()), column), QItemSelectionModel::ClearAndSelect);
}

void TableWindow::speichernClick()
{
    // A cell being edited counts as typed.
    if (QWidget *editor = QApplication::focusWidget();
        editor != nullptr && editor->parentWidget() == ui->tabelle->viewport()) {
        QMetaObject::invokeMethod(ui->tabelle, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(ui->tabelle, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    std::vector<std::pair<wortrec, wortrec>> corrections;
    const dic::Dictionary entries = m_model->dictionaryToSave(&corrections);
    // A failed save changes nothing here: every edit stays for another try.
    if (m_save && m_save(entries, corrections)) {
        m_model->markSaved();
        m_saved = true;
    }
}

void TableWindow::reject()
{
    if (mayDiscard())
        QDialog::reject();
}

bool TableWindow::mayDiscard()
{
    return !m_model || m_model->undoStack().isClean() ||
           m_dialogs.ask(this, toQString(editor::kDiscardQuestion), QStringLiteral("Verwerfen"),
                         QStringLiteral("Abbrechen"));
}
