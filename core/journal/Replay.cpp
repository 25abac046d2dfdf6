#include "Replay.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace journal {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::size_t directionIndex(Direction direction)
{
    return direction == Direction::First ? 0 : 1;
}

// Replay order: by time, then by the order of adding.
template <typename A, typename B> bool earlier(const A &a, const B &b)
{
    return a.time < b.time || (a.time == b.time && a.added < b.added);
}

// Inserts after everything of the same second or earlier: a line added now
// comes after every line added before it. Journals are mostly in time
// order, so this is mostly an append.
template <typename T> void insertInOrder(std::vector<T> &ordered, T item)
{
    if (ordered.empty() || ordered.back().time <= item.time) {
        ordered.push_back(std::move(item));
        return;
    }
    const auto at = std::upper_bound(ordered.begin(), ordered.end(), item.time,
                                     [](Instant time, const T &other) { return time < other.time; });
    ordered.insert(at, std::move(item));
}

} // namespace

Day dueDay(const Standing &standing)
{
    if (standing.box <= 0)
        return kAlwaysDue;
    return standing.changed + kDaysInBox[static_cast<std::size_t>(std::min(standing.box, kTopBox))];
}

Replay::Replay(Clock clock) : m_clock(std::move(clock)) {}

// std::hash of each term, mixed so that swapped terms hash apart.
std::size_t Replay::TermsHash::operator()(TermsView terms) const
{
    const std::size_t h1 = std::hash<std::string_view>{}(terms.s1);
    const std::size_t h2 = std::hash<std::string_view>{}(terms.s2);
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ull + (h1 << 6) + (h1 >> 2));
}

Day Replay::dayOf(Instant time) const
{
    const Instant quarter = floorDiv(time, 900);
    if (quarter != m_cachedQuarter) {
        m_cachedQuarter = quarter;
        m_cachedOffset = m_clock.utcOffset(time);
    }
    return floorDiv(time + m_cachedOffset - kDayStartHour * 3600, 86400);
}

void Replay::add(const LineView &line)
{
    const Day day = dayOf(line.time);
    DayAnswers &answers = m_days[day];
    answers.day = day;
    ++(line.result == Result::Wrong ? answers.wrong : answers.right);

    const TermsView terms(line.s1, line.s2);
    auto found = m_entries.find(terms);
    if (found == m_entries.end())
        found = m_entries.emplace(Terms{std::string(line.s1), std::string(line.s2)}, Directions{}).first;
    insertInOrder(found->second[directionIndex(line.direction)],
                  Answer{line.time, m_added++, static_cast<std::int32_t>(day), line.result});
    if (!m_corrections.empty() && m_corrected.contains(terms))
        m_correctedStale = true;
}

void Replay::add(const RenameView &rename)
{
    insertInOrder(m_corrections, Correction{rename.time, m_added++,
                                            Terms{std::string(rename.oldS1), std::string(rename.oldS2)},
                                            Terms{std::string(rename.newS1), std::string(rename.newS2)}});
    m_correctedStale = true;
}

void Replay::applyCorrections() const
{
    m_corrected.clear();
    for (const Correction &correction : m_corrections) {
        for (const Terms *terms : {&correction.from, &correction.to}) {
            if (m_corrected.contains(TermsView(*terms)))
                continue;
            const auto answered = m_entries.find(TermsView(*terms));
            m_corrected.emplace(*terms, answered == m_entries.end() ? Directions{} : answered->second);
        }
    }
    // In replay order, so that a chain of corrections carries the answers
    // along it, and a correction takes only what was given before it.
    for (const Correction &correction : m_corrections) {
        Directions &from = m_corrected.find(TermsView(correction.from))->second;
        Directions &to = m_corrected.find(TermsView(correction.to))->second;
        if (&from == &to)
            continue;
        for (std::size_t d = 0; d < from.size(); ++d) {
            const auto before =
                std::partition_point(from[d].begin(), from[d].end(),
                                     [&](const Answer &answer) { return earlier(answer, correction); });
            History joined;
            joined.reserve(static_cast<std::size_t>(before - from[d].begin()) + to[d].size());
            std::merge(from[d].begin(), before, to[d].begin(), to[d].end(), std::back_inserter(joined),
                       [](const Answer &a, const Answer &b) { return earlier(a, b); });
            to[d] = std::move(joined);
            from[d].erase(from[d].begin(), before);
        }
    }
    m_correctedStale = false;
}

const Replay::Directions *Replay::historiesOf(TermsView terms) const
{
    if (m_correctedStale)
        applyCorrections();
    if (const auto corrected = m_corrected.find(terms); corrected != m_corrected.end())
        return &corrected->second;
    if (const auto answered = m_entries.find(terms); answered != m_entries.end())
        return &answered->second;
    return nullptr;
}

Standing Replay::standing(std::string_view s1, std::string_view s2, Direction direction) const
{
    const Directions *histories = historiesOf(TermsView(s1, s2));
    if (!histories)
        return {};
    Standing standing;
    for (const Answer &answer : (*histories)[directionIndex(direction)]) {
        if (answer.result == Result::Wrong)
            standing = {1, answer.day};
        else if (isDue(standing, answer.day))
            standing = {std::min(standing.box + 1, kTopBox), answer.day};
    }
    return standing;
}

bool Replay::knows(std::string_view s1, std::string_view s2) const
{
    const Directions *histories = historiesOf(TermsView(s1, s2));
    return histories && std::any_of(histories->begin(), histories->end(),
                                    [](const History &history) { return !history.empty(); });
}

DayAnswers Replay::answersOn(Day day) const
{
    const auto found = m_days.find(day);
    return found == m_days.end() ? DayAnswers{day, 0, 0} : found->second;
}

} // namespace journal
