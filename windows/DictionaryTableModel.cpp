/*
 * Presents the dictionary's entries as an editable table with search, sorting and undo. m_rows
 * holds the entries under fixed indexes, and m_shown lists the indexes on view in their order, so
 * a row number of a view must go through m_shown to reach its entry; one row "*" for a new entry
 * follows them. Typing, pasting and deleting push a command on m_undo, which runs its redo at
 * once, and that calls back into the methods that change the rows and tell the views. Commands
 * keep entry indexes, not view rows, so they still fit after a search or a sort.
 */
#include "DictionaryTableModel.h"

#include "QtStrings.h"
#include "TabSeparated.h"
#include "Text.h"

#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace {

const QString kMissingTerm = QStringLiteral("wird nicht gespeichert: ein Begriff fehlt");

// The runs of consecutive numbers in ascending `positions`, as first and last.
std::vector<std::pair<int, int>> runsOf(const std::vector<int> &positions)
{
    std::vector<std::pair<int, int>> runs;
    for (const int p : positions) {
        // A number joins the last run when it directly follows that run's end: 2, 3, 4, 7 becomes
        // (2, 4) and (7, 7).
        if (!runs.empty() && runs.back().second + 1 == p)
            runs.back().second = p;
        else
            runs.emplace_back(p, p);
    }
    return runs;
}

} // namespace

// A change of cells, entries appended at the end, or both: a cell typed, a
// new entry typed into the row "*", a paste.
class TableChange : public QUndoCommand
{
  public:
    TableChange(DictionaryTableModel &model, const QString &name,
                std::vector<DictionaryTableModel::CellChange> cells, std::vector<wortrec> appended)
        : QUndoCommand(name), m_model(model), m_cells(std::move(cells)), m_appended(std::move(appended))
    {
    }

    // Pushing the command runs this for the first time, so the code that creates a command must
    // not make the change itself.
    void redo() override
    {
        m_model.writeCells(m_cells, true);
        m_model.appendEntries(m_appended);
    }
    // Steps are undone newest first, so the entries this one appended are again the last of m_rows
    // and a count is enough to find them.
    void undo() override
    {
        m_model.dropLastEntries(m_appended.size());
        m_model.writeCells(m_cells, false);
    }

  private:
    DictionaryTableModel &m_model;
    std::vector<DictionaryTableModel::CellChange> m_cells;
    std::vector<wortrec> m_appended;
};

// Entries removed; undoing puts them back where they stood in the file.
class TableDeletion : public QUndoCommand
{
  public:
    TableDeletion(DictionaryTableModel &model, std::vector<int> rows)
        : QUndoCommand(QStringLiteral("löschen")), m_model(model), m_rows(std::move(rows))
    {
    }

    // The indexes stay good between the two calls because deleting marks entries and does not move
    // the others.
    void redo() override { m_model.deleteEntries(m_rows); }
    void undo() override { m_model.restoreEntries(m_rows); }

  private:
    DictionaryTableModel &m_model;
    std::vector<int> m_rows; // indexes in the file order, ascending
};

DictionaryTableModel::DictionaryTableModel(dic::Dictionary dictionary, StandingOf standingOf,
                                           journal::Day today, QObject *parent)
    : QAbstractTableModel(parent), m_rows(std::move(dictionary.worte)), m_standingOf(std::move(standingOf)),
      m_today(today)
{
    // The entries have already moved into m_rows; what is kept here is the rest, such as the
    // labels and the encoding. Clearing the list puts the moved-from vector into a known state.
    m_labels = std::move(dictionary);
    m_labels.worte.clear();
    m_shown.resize(m_rows.size());
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        m_shown[i] = static_cast<int>(i);
}

DictionaryTableModel::~DictionaryTableModel()
{
    // The steps refer to the model: they go before its rows.
    m_undo.clear();
}

int DictionaryTableModel::rowCount(const QModelIndex &parent) const
{
    // The added one is the row "*", so its row number equals shownCount(). A table has no child
    // rows, hence 0 under a valid parent.
    return parent.isValid() ? 0 : shownCount() + 1;
}

int DictionaryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

journal::Standing DictionaryTableModel::standing(int entry) const
{
    const auto i = static_cast<std::size_t>(entry);
    // An answer is kept if m_standings has a place for the entry, and sortShown makes those places
    // when it sorts by Fach or Faellig. Without a place, each call works the standing out anew.
    if (i < m_standings.size() && m_standings[i])
        return *m_standings[i];
    const journal::Standing s = m_standingOf ? m_standingOf(m_rows.entry(i)) : journal::Standing{};
    if (i < m_standings.size())
        m_standings[i] = s;
    return s;
}

QVariant DictionaryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (isNewEntryRow(index.row()))
        return QString();
    // The row is one of the view; the entry's index in m_rows may differ once a search or a sort
    // is active.
    const int entry = m_shown[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Fach:
        return toQString(table::fachText(standing(entry).box));
    case Faellig:
        return toQString(table::faelligText(standing(entry), m_today));
    default:
        return toQString(table::field(m_rows.entry(static_cast<std::size_t>(entry)), index.column()));
    }
}

QVariant DictionaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role != Qt::DisplayRole)
            return {};
        switch (section) {
        case Term1:
            return toQString(m_labels.sprachbez1);
        case Term2:
            return toQString(m_labels.sprachbez2);
        case Beschreibung:
            return QStringLiteral("Beschreibung");
        case Bild:
            return QStringLiteral("Bild");
        case Fach:
            return QStringLiteral("Fach");
        case Faellig:
            return QStringLiteral("fällig am");
        default:
            return {};
        }
    }
    // A section equal to shownCount() is let through, since that is the row "*".
    if (section < 0 || section > shownCount())
        return {};
    if (isNewEntryRow(section)) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("*");
        if (role == Qt::ToolTipRole)
            return QStringLiteral("neuer Eintrag");
        return {};
    }
    const int entry = m_shown[static_cast<std::size_t>(section)];
    // The number shown is the entry's index plus one, not its row: entry 4 reads "5" wherever
    // sorting puts it. A missing term puts "!" in its place and the tool tip gives the reason.
    const bool missing = table::missesATerm(m_rows.entry(static_cast<std::size_t>(entry)));
    if (role == Qt::DisplayRole)
        return missing ? QStringLiteral("!") : QString::number(entry + 1);
    if (role == Qt::ToolTipRole && missing)
        return kMissingTerm;
    return {};
}

Qt::ItemFlags DictionaryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The columns from Fach on are worked out from the standing and have no field to write to.
    if (index.column() < Fach)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DictionaryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= Fach)
        return false;
    // A cell holds one line: what would break it is a blank.
    std::string typed = text::einzeilig(toUtf8(value.toString()));
    if (isNewEntryRow(index.row())) {
        // Leaving the row "*" with nothing typed must not add an empty entry.
        if (typed.empty())
            return false;
        wortrec entry;
        table::field(entry, index.column()) = std::move(typed);
        m_undo.push(new TableChange(*this, QStringLiteral("neuer Eintrag"), {}, {std::move(entry)}));
        return true;
    }
    const int row = m_shown[static_cast<std::size_t>(index.row())];
    const std::string &before = table::field(m_rows.entry(static_cast<std::size_t>(row)), index.column());
    // An unchanged cell reports false and leaves no step that would undo nothing.
    if (before == typed)
        return false;
    m_undo.push(new TableChange(*this, QStringLiteral("Zelle ändern"),
                                {{row, index.column(), before, std::move(typed)}}, {}));
    return true;
}

void DictionaryTableModel::writeCells(const std::vector<CellChange> &changes, bool forward)
{
    if (changes.empty())
        return;
    for (const CellChange &c : changes) {
        // The same list serves both directions: forward writes the new texts, backward the old
        // ones.
        m_rows.setField(static_cast<std::size_t>(c.row), c.field, forward ? c.after : c.before);
        // Standings are asked for by entry, and a changed term can lead to another one; a new
        // description or picture leaves them alone.
        if (c.field <= Term2)
            forgetStandings();
    }
    // A changed text may make a hidden row match the search or a shown one fail it. The rows on
    // view stay as they are, but the next search has to go through all entries again.
    m_shownIsFound = false;
    // Views repaint only the rows they show; finding them among a million
    // would cost more than telling that any may have changed.
    emit dataChanged(index(0, 0), index(shownCount() - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Vertical, 0, shownCount() - 1);
}

void DictionaryTableModel::appendEntries(const std::vector<wortrec> &entries)
{
    if (entries.empty())
        return;
    // The row "*" becomes the first new entry, and a new row "*" comes after
    // the last: a view keeps its current cell on what was just typed.
    const int first = shownCount();
    // With three rows shown, "*" is row 3; appending two entries inserts rows 4 and 5, so the
    // entries take rows 3 and 4 and "*" is row 5.
    beginInsertRows({}, first + 1, first + static_cast<int>(entries.size()));
    forgetStandings();
    for (const wortrec &w : entries) {
        // The size before appending is the index the new entry is about to get. It goes to the end
        // of the view whatever the sort or search.
        m_shown.push_back(static_cast<int>(m_rows.size()));
        m_rows.append(w);
    }
    m_shownIsFound = false;
    endInsertRows();
    // The former row "*" was not inserted, yet it now holds an entry, so the views must be told to
    // draw it and its header again.
    emit dataChanged(index(first, 0), index(first, ColumnCount - 1));
    emit headerDataChanged(Qt::Vertical, first, first);
    emit countChanged();
}

void DictionaryTableModel::dropLastEntries(std::size_t count)
{
    if (count == 0)
        return;
    const int firstDropped = static_cast<int>(m_rows.size() - count);
    std::vector<int> positions;
    for (std::size_t v = 0; v < m_shown.size(); ++v) {
        // A search may hide some of these entries and a sort may scatter them, so their rows have
        // to be looked up.
        if (m_shown[v] >= firstDropped)
            positions.push_back(static_cast<int>(v));
    }
    const int last = shownCount() - 1;
    // Positions ascend, so the right count and the right first row prove that they are the last
    // rows: with five shown and two to drop, the first must be row 3.
    if (positions.size() == count && !positions.empty() &&
        positions.front() == last + 1 - static_cast<int>(count)) {
        // Still the last rows shown: the first of them becomes the row "*"
        // again, as appending made it.
        const int first = positions.front();
        beginRemoveRows({}, first + 1, last + 1);
        m_shown.resize(static_cast<std::size_t>(first));
        m_rows.dropLast(count);
        forgetStandings();
        endRemoveRows();
        emit dataChanged(index(first, 0), index(first, ColumnCount - 1));
        emit headerDataChanged(Qt::Vertical, first, first);
        emit countChanged();
        return;
    }
    const auto runs = runsOf(positions);
    // Going from the last run to the first keeps the row numbers of the remaining runs valid while
    // rows are taken out.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        m_shown.erase(m_shown.begin() + run->first, m_shown.begin() + run->second + 1);
        endRemoveRows();
    }
    // The entries go after their rows, so m_shown never names an index that m_rows no longer has.
    m_rows.dropLast(count);
    forgetStandings();
    emit countChanged();
}

void DictionaryTableModel::deleteEntries(const std::vector<int> &entries)
{
    const auto isDeleted = [&](int entry) {
        // The binary search needs the entries in ascending order, which deleteRows sees to before
        // it makes the command.
        return std::binary_search(entries.begin(), entries.end(), entry);
    };
    std::vector<int> positions;
    for (std::size_t v = 0; v < m_shown.size(); ++v) {
        if (isDeleted(m_shown[v]))
            positions.push_back(static_cast<int>(v));
    }
    const auto runs = runsOf(positions);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        m_shown.erase(m_shown.begin() + run->first, m_shown.begin() + run->second + 1);
        endRemoveRows();
    }
    // Marking keeps the index of every other entry, on which m_shown and the commands of the undo
    // stack rely. Entries a search hides are marked as well, though they have no row to remove.
    for (const int entry : entries)
        m_rows.setDeleted(static_cast<std::size_t>(entry), true);
    emit countChanged();
}

void DictionaryTableModel::restoreEntries(const std::vector<int> &entries)
{
    for (const int entry : entries)
        m_rows.setDeleted(static_cast<std::size_t>(entry), false);
    // Rows shown in file order take their place in it again; among sorted
    // ones, or very many, the order is made again.
    constexpr std::size_t kOneByOne = 100;
    // Restored entries come into view even if they do not match the current search; a later
    // narrowing tests them again.
    if (m_sortColumn >= 0 || entries.size() > kOneByOne) {
        std::vector<int> shown = m_shown;
        shown.insert(shown.end(), entries.begin(), entries.end());
        if (m_sortColumn < 0)
            std::sort(shown.begin(), shown.end());
        showAll(std::move(shown));
        return;
    }
    for (const int entry : entries) {
        // In file order m_shown ascends, which the binary search needs: restoring entry 2 among 0,
        // 1, 4 puts it at row 2.
        const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), entry);
        const int position = static_cast<int>(at - m_shown.begin());
        beginInsertRows({}, position, position);
        m_shown.insert(at, entry);
        endInsertRows();
    }
    emit countChanged();
}

void DictionaryTableModel::showAll(std::vector<int> shown)
{
    // Without a sort column the list is shown as handed over, so the caller must bring it in
    // ascending order. Sorting within the reset spares the views an intermediate order.
    beginResetModel();
    m_shown = std::move(shown);
    if (m_sortColumn >= 0)
        sortShown();
    endResetModel();
    emit countChanged();
}

void DictionaryTableModel::find(const QString &typed)
{
    table::TextFinder finder(toUtf8(typed));
    std::vector<int> shown;
    // Typing on narrows a search: only the rows it showed can still match.
    if (m_finder && m_shownIsFound && finder.narrows(*m_finder)) {
        // Leaving rows out keeps the order of the others, so a sorted view needs no new sort here.
        for (const int row : m_shown) {
            if (finder.foundIn(m_rows.entry(static_cast<std::size_t>(row))))
                shown.push_back(row);
        }
        beginResetModel();
        m_shown = std::move(shown);
        endResetModel();
        emit countChanged();
    } else {
        shown.reserve(m_rows.size());
        // Entries are visited by index, which gives showAll the ascending list it expects when no
        // column is sorted.
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (!m_rows.isDeleted(i) && finder.foundIn(m_rows.entry(i)))
                shown.push_back(static_cast<int>(i));
        }
        showAll(std::move(shown));
    }
    m_finder = std::move(finder);
    // Set last, as m_shown now matches m_finder; a written cell or an appended entry takes this
    // back.
    m_shownIsFound = true;
}

void DictionaryTableModel::sort(int column, Qt::SortOrder order)
{
    // Every column past the last, and -1 as well, means file order.
    m_sortColumn = column < ColumnCount ? column : -1;
    m_sortOrder = order;
    // The same rows in another order: the current cell and the selection
    // move with their entries.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> before = m_shown;
    if (m_sortColumn < 0)
        std::sort(m_shown.begin(), m_shown.end());
    else
        sortShown();
    // The reverse of m_shown, from entry to row. If the rows 0, 1, 2 become 2, 0, 1, a cell that
    // stood on entry 0 moves from row 0 to row 1. Entries not shown keep a 0 that is never read,
    // as the old rows hold the same entries.
    std::vector<int> positionOf(m_rows.size());
    for (std::size_t v = 0; v < m_shown.size(); ++v)
        positionOf[static_cast<std::size_t>(m_shown[v])] = static_cast<int>(v);
    // Fetched after the signal above, since views may make persistent indexes of their selection
    // in answer to it.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from) {
        // The row "*" has no entry and stays last.
        const int row = isNewEntryRow(i.row())
                            ? i.row()
                            : positionOf[static_cast<std::size_t>(before[static_cast<std::size_t>(i.row())])];
        to << index(row, i.column());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DictionaryTableModel::sortShown()
{
    // Ties keep file order, whichever way the column is sorted.
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // File order first, then a stable sort: equal keys keep that order.
    std::sort(m_shown.begin(), m_shown.end());
    const auto byKey = [&](auto key) {
        using Key = decltype(key(0));
        // Each key is made once per row and not at every comparison, which matters for folded
        // texts.
        std::vector<std::pair<Key, int>> keyed;
        keyed.reserve(m_shown.size());
        for (const int row : m_shown)
            keyed.emplace_back(key(row), row);
        std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
            // Descending swaps the operands and does not reverse the result, so ties stay put:
            // boxes 1, 3, 1 of entries 0, 1, 2 give 1, 0, 2.
            return descending ? b.first < a.first : a.first < b.first;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            m_shown[i] = keyed[i].second;
    };
    const auto entryAt = [this](int row) -> const wortrec & {
        return m_rows.entry(static_cast<std::size_t>(row));
    };
    // Gives standing() a place to keep each answer, so drawing the sorted rows need not ask again.
    if (m_sortColumn == Fach || m_sortColumn == Faellig)
        m_standings.resize(m_rows.size());
    switch (m_sortColumn) {
    case Fach:
        byKey([&](int row) { return standing(row).box; });
        break;
    case Faellig:
        byKey([&](int row) { return journal::dueDay(standing(row)); });
        break;
    default:
        // Texts sort as finding compares them: "Äpfel" beside "Apfel".
        byKey([&](int row) { return table::foldedForFinding(table::field(entryAt(row), m_sortColumn)); });
        break;
    }
}

void DictionaryTableModel::deleteRows(const std::vector<int> &shownRows)
{
    std::vector<int> rows;
    for (const int v : shownRows) {
        // The row "*" and numbers outside the table are passed over, as no entry stands behind
        // them.
        if (v >= 0 && v < shownCount())
            rows.push_back(m_shown[static_cast<std::size_t>(v)]);
    }
    // A row may be named more than once, for instance by several of its cells; deleteEntries and
    // restoreEntries want each entry once and ascending.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.empty())
        m_undo.push(new TableDeletion(*this, std::move(rows)));
}

void DictionaryTableModel::paste(int row, int column, const QString &text)
{
    // A row equal to shownCount() is allowed: pasting on "*" appends every line.
    if (row < 0 || row > shownCount() || column < 0 || column >= Fach)
        return;
    const std::vector<table::Cells> pasted =
        table::parseTabSeparated(toUtf8(text), static_cast<std::size_t>(Fach - column));
    std::vector<CellChange> cells;
    std::vector<wortrec> appended;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const std::size_t shown = static_cast<std::size_t>(row) + i;
        // Lines past the last shown row become new entries: three lines pasted on the last row
        // change that row and append two.
        if (shown >= m_shown.size()) {
            wortrec entry;
            for (std::size_t k = 0; k < pasted[i].size(); ++k)
                table::field(entry, column + static_cast<int>(k)) = pasted[i][k];
            appended.push_back(std::move(entry));
            continue;
        }
        const int entry = m_shown[shown];
        for (std::size_t k = 0; k < pasted[i].size(); ++k) {
            const int field = column + static_cast<int>(k);
            const std::string &before = table::field(m_rows.entry(static_cast<std::size_t>(entry)), field);
            // Cells that already hold the text are left out, and if nothing differs and nothing is
            // appended, no step is pushed.
            if (before != pasted[i][k])
                cells.push_back({entry, field, before, pasted[i][k]});
        }
    }
    // The whole paste is one step, so a single undo takes back its cells and its new entries
    // together.
    if (!cells.empty() || !appended.empty())
        m_undo.push(
            new TableChange(*this, QStringLiteral("einfügen"), std::move(cells), std::move(appended)));
}

QString DictionaryTableModel::copy(const QModelIndexList &selected) const
{
    if (selected.isEmpty())
        return {};
    // These start values lie outside the table, so the first cell sets all four edges.
    int top = rowCount(), bottom = -1, left = ColumnCount, right = -1;
    for (const QModelIndex &i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    // If "*" alone is selected, top lies below bottom and the rectangle has no rows.
    bottom = std::min(bottom, shownCount() - 1); // the row "*" holds nothing
    const int width = right - left + 1;
    // The copied block is the rectangle around the selection, with unselected cells left empty:
    // cells (2, 0) and (4, 1) give three rows of two cells, four of them blank.
    std::vector<table::Cells> rows(static_cast<std::size_t>(std::max(0, bottom - top + 1)),
                                   table::Cells(static_cast<std::size_t>(width)));
    for (const QModelIndex &i : selected) {
        if (i.row() <= bottom)
            rows[static_cast<std::size_t>(i.row() - top)][static_cast<std::size_t>(i.column() - left)] =
                toUtf8(data(i, Qt::DisplayRole).toString());
    }
    return toQString(table::tabSeparated(rows));
}

dic::Dictionary
DictionaryTableModel::dictionaryToSave(std::vector<std::pair<wortrec, wortrec>> *corrections) const
{
    table::SaveList list = m_rows.saveList();
    dic::Dictionary out;
    out.sprachbez1 = m_labels.sprachbez1;
    out.sprachbez2 = m_labels.sprachbez2;
    out.kodierung = m_labels.kodierung;
    out.worte = std::move(list.entries);
    // Callers with no use for the corrections pass null.
    if (corrections != nullptr)
        *corrections = std::move(list.corrections);
    return out;
}

void DictionaryTableModel::markSaved()
{
    m_rows.markSaved();
    // The steps stay on the stack, so undoing past a save is still possible and makes the table
    // count as changed again.
    m_undo.setClean();
}
