#pragma once

#include "OverviewFigures.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

// The rows of the "Übersicht": one per dictionary, in the order given, each
// empty until its figures arrive. Besides the texts shown, every cell gives
// a value to sort by under kSortRole: numbers as numbers, days as days.
class OverviewModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    enum Column { Name, Entries, Neu, DueFirst, DueSecond, LastPractised, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;

    explicit OverviewModel(QObject *parent = nullptr);

    // Rows for these file names, none of them read yet.
    void reset(const std::vector<std::string> &names);
    void setFigures(int row, journal::OverviewFigures figures);

    const std::string &name(int row) const { return m_names[static_cast<std::size_t>(row)]; }
    int rowsRead() const { return m_rowsRead; }
    // The last line, over the rows read so far.
    QString dueTodayText() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    QVariant text(std::size_t row, int column) const;
    QVariant sortValue(std::size_t row, int column) const;

    std::vector<std::string> m_names;
    // A row not read yet holds no figures, and counts nothing due.
    std::vector<journal::OverviewFigures> m_figures;
    std::vector<bool> m_read;
    int m_rowsRead = 0;
};
