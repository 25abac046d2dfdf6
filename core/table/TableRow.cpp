/*
 * Edits single rows and turns them into what a save writes. The copy that setField keeps is what
 * saveList compares with to find corrections, so markSaved, which drops the copies, has to come
 * after saveList.
 */
#include "TableRow.h"

#include "JournalClock.h"

namespace table {

namespace {

// A field of an entry, const or not.
template <typename Entry> auto &fieldOf(Entry &entry, int field)
{
    switch (field) {
    case 0:
        return entry.s1;
    case 1:
        return entry.s2;
    case 2:
        return entry.inf;
    default:
        return entry.pic;
    }
}

} // namespace

const std::string &field(const wortrec &entry, int f)
{
    return fieldOf(entry, f);
}

std::string &field(wortrec &entry, int f)
{
    return fieldOf(entry, f);
}

void setField(TableRow &row, int f, std::string value)
{
    // The copy has to be taken before the assignment below; later changes find it set and leave it
    // as the file's state.
    if (row.inFile && row.before == nullptr)
        row.before = std::make_unique<wortrec>(row.entry);
    // Only columns 0 and 1 are terms; a change of inf or pic keeps the standing.
    if (f <= 1)
        row.standing.reset();
    fieldOf(row.entry, f) = std::move(value);
}

SaveList saveList(const std::vector<TableRow> &rows)
{
    SaveList out;
    for (const TableRow &row : rows) {
        if (missesATerm(row.entry))
            continue;
        out.entries.push_back(row.entry);
        // A field changed and then changed back equals its copy and gives no correction.
        if (row.before != nullptr && *row.before != row.entry)
            out.corrections.emplace_back(*row.before, row.entry);
    }
    return out;
}

void markSaved(std::vector<TableRow> &rows)
{
    for (TableRow &row : rows) {
        row.inFile = !missesATerm(row.entry);
        row.before.reset();
    }
}

std::string fachText(int box)
{
    return box == 0 ? std::string("neu") : std::to_string(box);
}

std::string faelligText(const journal::Standing &standing, journal::Day today)
{
    const journal::Day due = journal::dueDay(standing);
    return due <= today ? std::string("heute") : journal::germanDate(due);
}

} // namespace table
