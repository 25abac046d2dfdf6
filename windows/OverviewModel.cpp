#include "OverviewModel.h"

#include "QtStrings.h"

#include <limits>

namespace {

const char *const kHeaders[] = {"Wörterbuch",        "Einträge",          "neu",
                                "fällig Richtung 1", "fällig Richtung 2", "zuletzt geübt"};

int count(const journal::OverviewFigures &figures, int column)
{
    switch (column) {
    case OverviewModel::Entries:
        return figures.entries;
    case OverviewModel::Neu:
        return figures.neu;
    case OverviewModel::DueFirst:
        return figures.dueFirst;
    case OverviewModel::DueSecond:
        return figures.dueSecond;
    default:
        return 0;
    }
}

} // namespace

OverviewModel::OverviewModel(QObject *parent) : QAbstractTableModel(parent) {}

void OverviewModel::reset(const std::vector<std::string> &names)
{
    beginResetModel();
    m_names = names;
    m_figures.assign(names.size(), {});
    m_read.assign(names.size(), false);
    m_rowsRead = 0;
    endResetModel();
}

void OverviewModel::setFigures(int row, journal::OverviewFigures figures)
{
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= m_names.size())
        return;
    m_figures[at] = std::move(figures);
    if (!m_read[at]) {
        m_read[at] = true;
        ++m_rowsRead;
    }
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QString OverviewModel::dueTodayText() const
{
    return toQString(journal::dueTodayText(m_figures));
}

int OverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

int OverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case kSortRole:
        return sortValue(row, index.column());
    case Qt::ToolTipRole: {
        const journal::OverviewFigures &figures = m_figures[row];
        if (!m_read[row] || (figures.sprachbez1.empty() && figures.sprachbez2.empty()))
            return {};
        return toQString(figures.sprachbez1) + QStringLiteral(" – ") + toQString(figures.sprachbez2);
    }
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant OverviewModel::text(std::size_t row, int column) const
{
    if (column == Name)
        return toQString(m_names[row]);
    if (!m_read[row])
        return QString();
    const journal::OverviewFigures &figures = m_figures[row];
    if (!figures.readable)
        return column == Entries ? QStringLiteral("nicht lesbar") : QString();
    if (column == LastPractised)
        return figures.lastPractised ? toQString(journal::germanDate(*figures.lastPractised))
                                     : QStringLiteral("- -");
    return QString::number(count(figures, column));
}

// Rows not read yet and dictionaries that cannot be read sort before every
// figure, a dictionary never practised before every day.
QVariant OverviewModel::sortValue(std::size_t row, int column) const
{
    if (column == Name)
        return toQString(m_names[row]);
    const journal::OverviewFigures &figures = m_figures[row];
    const bool known = m_read[row] && figures.readable;
    if (column == LastPractised)
        return QVariant::fromValue<qlonglong>(
            known && figures.lastPractised ? *figures.lastPractised : std::numeric_limits<qlonglong>::min());
    return known ? count(figures, column) : -1;
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeaders[section]);
}
