/*
 * Keeps the table's entries and their marks in two vectors with the same index, and the file's
 * form of changed entries in a map under that index. Deleting only sets a mark, so indices stay
 * valid until dropLast shortens both vectors. saveList reads the marks and the map, and markSaved
 * then resets them, so it has to come second.
 */
#include "TableRows.h"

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

// The size is read from m_entries, which is declared and so filled first; the parameter has been
// moved from by then.
TableRows::TableRows(Wortliste fileEntries)
    : m_entries(std::move(fileEntries)), m_state(m_entries.size(), kInFile)
{
}

void TableRows::setField(std::size_t i, int f, std::string value)
{
    if ((m_state[i] & kInFile) != 0 && !m_before.contains(i))
        m_before.emplace(i, m_entries[i]);
    fieldOf(m_entries[i], f) = std::move(value);
}

void TableRows::setDeleted(std::size_t i, bool deleted)
{
    if (deleted == isDeleted(i))
        return;
    // Flipping the bit is right only because the return above has ruled out an unchanged state,
    // which also keeps the count exact.
    m_state[i] ^= kDeleted;
    if (deleted)
        ++m_deletedCount;
    else
        --m_deletedCount;
}

void TableRows::append(wortrec entry)
{
    m_entries.push_back(std::move(entry));
    m_state.push_back(0);
}

void TableRows::dropLast(std::size_t count)
{
    for (; count > 0 && !m_entries.empty(); --count) {
        // Taking the deleted mark off first keeps m_deletedCount, and with it liveCount, right
        // once the entry is gone.
        setDeleted(m_entries.size() - 1, false);
        // Otherwise the next entry appended at this index would inherit the old copy.
        m_before.erase(m_entries.size() - 1);
        m_entries.pop_back();
        m_state.pop_back();
    }
}

SaveList TableRows::saveList() const
{
    SaveList out;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const wortrec &w = m_entries[i];
        if (isDeleted(i) || missesATerm(w))
            continue;
        out.entries.push_back(w);
        if (const auto before = m_before.find(i); before != m_before.end() && before->second != w)
            out.corrections.emplace_back(before->second, w);
    }
    return out;
}

void TableRows::markSaved()
{
    m_before.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const bool written = !isDeleted(i) && !missesATerm(m_entries[i]);
        // A deleted entry of the file goes from 3 to 1: undeleted later, it is saved like a new
        // one, without a correction.
        m_state[i] = static_cast<std::uint8_t>((m_state[i] & kDeleted) | (written ? kInFile : 0));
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
