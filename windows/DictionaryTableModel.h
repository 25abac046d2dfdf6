#pragma once

#include "DictionaryState.h"
#include "Replay.h"
#include "TableRows.h"
#include "TextFinder.h"

#include <QAbstractTableModel>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The whole dictionary as a table: one row per entry shown, in file order
// or sorted, narrowed by a search, then the row "*" that takes a new entry.
// It edits its own copy of the dictionary; every change is a step of its
// undo stack. The entries keep their file order whatever is shown, so that
// saving writes them as the file had them, new ones at the end.
class DictionaryTableModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    // Where an entry stands in the journal, for the direction asked.
    using StandingOf = std::function<journal::Standing(const wortrec &)>;

    enum Column { Term1, Term2, Beschreibung, Bild, Fach, Faellig, ColumnCount };

    DictionaryTableModel(dic::Dictionary dictionary, StandingOf standingOf, journal::Day today,
                         QObject *parent = nullptr);
    ~DictionaryTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit of a cell, or of the row "*", which appends an entry.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Orders the rows shown by a column's value; column -1 is file order.
    void sort(int column, Qt::SortOrder order) override;

    QUndoStack &undoStack() { return m_undo; }

    // Shows only the entries that contain `typed` in one of their texts,
    // letter case and accents folded.
    void find(const QString &typed);
    int shownCount() const { return static_cast<int>(m_shown.size()); }
    int entryCount() const { return static_cast<int>(m_rows.liveCount()); }
    bool isNewEntryRow(int row) const { return row == shownCount(); }

    // Removes the entries of these rows shown, as one undo step.
    void deleteRows(const std::vector<int> &rows);
    // Writes tab-separated lines over the cells from (row, column) on, rows
    // past the last one shown becoming new entries, as one undo step.
    void paste(int row, int column, const QString &text);
    // The cells as tab-separated lines, from the first to the last row and
    // column among them; cells between that are not among them are empty.
    QString copy(const QModelIndexList &cells) const;

    // What "speichern" writes, and the entries of the file it corrects.
    dic::Dictionary dictionaryToSave(std::vector<std::pair<wortrec, wortrec>> *corrections) const;
    // The save succeeded: what it wrote is the file now.
    void markSaved();

  signals:
    // The rows shown or the entries became more or fewer.
    void countChanged();

  private:
    friend class TableChange;
    friend class TableDeletion;

    struct CellChange
    {
        int row; // in m_rows
        int field;
        std::string before, after;
    };

    // The primitive changes the undo steps are made of.
    void writeCells(const std::vector<CellChange> &changes, bool forward);
    void appendEntries(const std::vector<wortrec> &entries);
    void dropLastEntries(std::size_t count);
    // Marks the entries deleted (indexes ascending) and brings them back.
    void deleteEntries(const std::vector<int> &entries);
    void restoreEntries(const std::vector<int> &entries);

    journal::Standing standing(int entry) const;
    void forgetStandings() { m_standings.clear(); }
    void showAll(std::vector<int> shown);
    void sortShown();
    std::string shownKeyText(int row, int column) const;

    dic::Dictionary m_labels; // the labels and the encoding, no entries
    table::TableRows m_rows;
    std::vector<int> m_shown; // indexes into m_rows, as shown
    // Where each entry stands, once sorting by it asked all; the view asks
    // only the few rows it shows.
    mutable std::vector<std::optional<journal::Standing>> m_standings;
    StandingOf m_standingOf;
    journal::Day m_today;
    std::optional<table::TextFinder> m_finder;
    // Whether m_shown holds exactly what m_finder finds: an edit breaks
    // that, so a search typed on from there looks at every entry again.
    bool m_shownIsFound = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QUndoStack m_undo;
};
