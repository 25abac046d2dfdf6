#include "Replay.h"

#include <algorithm>
#include <utility>

namespace journal {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// FNV-1a over s1, TAB, s2.
std::uint64_t hashOf(std::string_view s1, std::string_view s2)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](std::string_view text) {
        for (const char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    mix(s1);
    mix("\t");
    mix(s2);
    return h;
}

std::size_t directionIndex(Direction direction)
{
    return direction == Direction::First ? 0 : 1;
}

} // namespace

Day dueDay(const Standing &standing)
{
    if (standing.box <= 0)
        return kAlwaysDue;
    return standing.lastAnswer + kDaysInBox[static_cast<std::size_t>(std::min(standing.box, kTopBox))];
}

Replay::Replay(Clock clock) : m_clock(std::move(clock)), m_table(64) {}

Instant Replay::History::latest() const
{
    Instant latest = hasWrong ? lastWrong : std::numeric_limits<Instant>::min();
    if (rightCount > 0)
        latest = std::max(latest, rights[static_cast<std::size_t>(rightCount - 1)]);
    return latest;
}

void Replay::History::add(Instant time, Result result, Day day)
{
    if (!answered() || latest() <= time)
        latestDay = static_cast<std::int32_t>(day);
    Instant *end = rights.data() + rightCount;
    if (result == Result::Wrong) {
        if (hasWrong && time < lastWrong)
            return; // an older mistake: a later one has already reset the box
        hasWrong = true;
        lastWrong = time;
        // Drop the right answers before this mistake (those of its second
        // were added before it).
        Instant *firstAfter = std::upper_bound(rights.data(), end, time);
        rightCount = static_cast<std::int32_t>(end - firstAfter);
        std::move(firstAfter, end, rights.data());
        return;
    }
    if (hasWrong && time < lastWrong)
        return; // before the latest mistake: counts for nothing
    // Insert after the answers of the same second, keeping the latest kTopBox.
    Instant *at = std::upper_bound(rights.data(), end, time);
    if (rightCount < kTopBox) {
        std::move_backward(at, end, end + 1);
        *at = time;
        ++rightCount;
    } else if (at != rights.data()) {
        // Full: the earliest goes, the new one takes its place in order.
        std::move(rights.data() + 1, at, rights.data());
        *(at - 1) = time;
    }
}

Replay::Terms::Terms(std::string_view s1, std::string_view s2)
    : m_length(static_cast<std::uint32_t>(s1.size() + 1 + s2.size())),
      m_tab(static_cast<std::uint32_t>(s1.size()))
{
    char *text = m_short.data();
    if (m_length > kShort) {
        m_long = std::make_unique<char[]>(m_length);
        text = m_long.get();
    }
    std::copy(s1.begin(), s1.end(), text);
    text[s1.size()] = '\t';
    std::copy(s2.begin(), s2.end(), text + s1.size() + 1);
}

std::string_view Replay::Terms::text() const
{
    return {m_long ? m_long.get() : m_short.data(), m_length};
}

bool Replay::Terms::equals(std::string_view s1, std::string_view s2) const
{
    if (m_tab != s1.size() || m_length != s1.size() + 1 + s2.size())
        return false;
    const std::string_view all = text();
    return all.substr(0, s1.size()) == s1 && all.substr(s1.size() + 1) == s2;
}

Day Replay::dayOf(Instant time) const
{
    const Instant quarter = floorDiv(time, 900);
    if (quarter != m_cachedQuarter) {
        m_cachedQuarter = quarter;
        m_cachedOffset = m_clock.utcOffset(time);
    }
    return floorDiv(time + m_cachedOffset, 86400);
}

const Replay::Entry *Replay::find(std::string_view s1, std::string_view s2, std::uint64_t hash) const
{
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry &entry = m_table[i];
        if (entry.terms.empty())
            return nullptr;
        if (entry.hash == hash && entry.terms.equals(s1, s2))
            return &entry;
    }
}

Replay::Entry *Replay::find(std::string_view s1, std::string_view s2, std::uint64_t hash, bool make)
{
    if (const Entry *found = std::as_const(*this).find(s1, s2, hash))
        return const_cast<Entry *>(found);
    if (!make)
        return nullptr;
    if ((m_entryCount + 1) * 2 > m_table.size())
        grow();
    const std::size_t mask = m_table.size() - 1;
    std::size_t i = hash & mask;
    while (!m_table[i].terms.empty())
        i = (i + 1) & mask;
    m_table[i].hash = hash;
    m_table[i].terms = Terms(s1, s2);
    ++m_entryCount;
    return &m_table[i];
}

void Replay::grow()
{
    std::vector<Entry> table(m_table.size() * 2);
    const std::size_t mask = table.size() - 1;
    for (Entry &entry : m_table) {
        if (entry.terms.empty())
            continue;
        std::size_t i = entry.hash & mask;
        while (!table[i].terms.empty())
            i = (i + 1) & mask;
        table[i] = std::move(entry);
    }
    m_table = std::move(table);
}

void Replay::add(const LineView &line)
{
    add(line, hashOf(line.s1, line.s2));
}

void Replay::add(std::span<const LineView> lines)
{
    constexpr std::size_t kAhead = 8;
    m_hashes.clear();
    for (const LineView &line : lines)
        m_hashes.push_back(hashOf(line.s1, line.s2));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + kAhead < lines.size())
            __builtin_prefetch(&m_table[m_hashes[i + kAhead] & (m_table.size() - 1)]);
        add(lines[i], m_hashes[i]);
    }
}

void Replay::add(const LineView &line, std::uint64_t hash)
{
    const Day day = dayOf(line.time);
    DayAnswers &answers = m_days[day];
    answers.day = day;
    ++(line.result == Result::Wrong ? answers.wrong : answers.right);
    find(line.s1, line.s2, hash, true)
        ->directions[directionIndex(line.direction)]
        .add(line.time, line.result, day);
}

Standing Replay::standing(std::string_view s1, std::string_view s2, Direction direction) const
{
    const Entry *entry = find(s1, s2, hashOf(s1, s2));
    if (!entry)
        return {};
    const History &h = entry->directions[directionIndex(direction)];
    if (!h.answered())
        return {};
    return {std::min(kTopBox, (h.hasWrong ? 1 : 0) + h.rightCount), h.latestDay};
}

DayAnswers Replay::answersOn(Day day) const
{
    const auto found = m_days.find(day);
    return found == m_days.end() ? DayAnswers{day, 0, 0} : found->second;
}

} // namespace journal
