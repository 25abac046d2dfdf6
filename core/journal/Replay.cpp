#include "Replay.h"

#include <algorithm>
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

} // namespace

Day dueDay(const Standing &standing)
{
    if (standing.box <= 0)
        return kAlwaysDue;
    return standing.lastAnswer + kDaysInBox[static_cast<std::size_t>(std::min(standing.box, kTopBox))];
}

Replay::Replay(Clock clock) : m_clock(std::move(clock)) {}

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

// std::hash of each term, mixed so that swapped terms hash apart.
std::size_t Replay::TermsHash::operator()(const Terms &terms) const
{
    const std::size_t h1 = std::hash<std::string>{}(terms.s1);
    const std::size_t h2 = std::hash<std::string>{}(terms.s2);
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ull + (h1 << 6) + (h1 >> 2));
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

void Replay::add(const LineView &line)
{
    const Day day = dayOf(line.time);
    DayAnswers &answers = m_days[day];
    answers.day = day;
    ++(line.result == Result::Wrong ? answers.wrong : answers.right);
    Directions &directions = m_entries[Terms{std::string(line.s1), std::string(line.s2)}];
    directions[directionIndex(line.direction)].add(line.time, line.result, day);
}

Standing Replay::standing(std::string_view s1, std::string_view s2, Direction direction) const
{
    const auto found = m_entries.find(Terms{std::string(s1), std::string(s2)});
    if (found == m_entries.end())
        return {};
    const History &h = found->second[directionIndex(direction)];
    if (!h.answered())
        return {};
    return {std::min(kTopBox, (h.hasWrong ? 1 : 0) + h.rightCount), h.latestDay};
}

DayAnswers Replay::answersOn(Day day) const
{
    const auto found = m_days.find(day);
    return found == m_days.end() ? DayAnswers{day, 0, 0} : found->second;
}

std::optional<Day> Replay::lastAnswerDay() const
{
    if (m_days.empty())
        return std::nullopt;
    return m_days.rbegin()->first;
}

} // namespace journal
