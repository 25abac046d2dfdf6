#include "Replay.h"

#include <algorithm>
#include <utility>

namespace journal {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

Day dueDay(const Standing &standing)
{
    if (standing.box <= 0)
        return kAlwaysDue;
    return standing.lastAnswer + kDaysInBox[static_cast<std::size_t>(std::min(standing.box, kTopBox))];
}

Replay::Replay(Clock clock) : m_clock(std::move(clock)) {}

Day Replay::dayOf(Instant time) const
{
    const Instant quarter = floorDiv(time, 900);
    if (quarter != m_cachedQuarter) {
        m_cachedQuarter = quarter;
        m_cachedOffset = m_clock.utcOffset(time);
    }
    return floorDiv(time + m_cachedOffset, 86400);
}

void Replay::keyOf(std::string &key, std::string_view s1, std::string_view s2, Direction direction)
{
    key.clear();
    key += direction == Direction::First ? '1' : '2';
    key += s1;
    key += '\t';
    key += s2;
}

void Replay::add(const Line &line)
{
    const Order order{line.time, m_added++};
    const Day day = dayOf(line.time);
    DayAnswers &answers = m_days[day];
    answers.day = day;
    ++(line.result == Result::Wrong ? answers.wrong : answers.right);

    keyOf(m_key, line.s1, line.s2, line.direction);
    auto found = m_histories.find(m_key);
    const bool first = found == m_histories.end();
    if (first)
        found = m_histories.emplace(m_key, History{}).first;
    History &h = found->second;
    if (first || h.latest < order) {
        h.latest = order;
        h.latestDay = day;
    }
    if (line.result == Result::Wrong) {
        if (h.hasWrong && order < h.lastWrong)
            return; // an older mistake: a later one has already reset the box
        h.hasWrong = true;
        h.lastWrong = order;
        // Drop the right answers before this mistake.
        Order *end = h.rights.data() + h.rightCount;
        Order *firstAfter = std::upper_bound(h.rights.data(), end, order);
        const int kept = static_cast<int>(end - firstAfter);
        std::move(firstAfter, end, h.rights.data());
        h.rightCount = kept;
        return;
    }
    if (h.hasWrong && order < h.lastWrong)
        return; // before the latest mistake: counts for nothing
    // Insert in order, keeping the latest kTopBox.
    Order *end = h.rights.data() + h.rightCount;
    Order *at = std::upper_bound(h.rights.data(), end, order);
    if (h.rightCount < kTopBox) {
        std::move_backward(at, end, end + 1);
        *at = order;
        ++h.rightCount;
    } else if (at != h.rights.data()) {
        // Full: the earliest goes, the new one takes its place in order.
        std::move(h.rights.data() + 1, at, h.rights.data());
        *(at - 1) = order;
    }
}

Standing Replay::standing(std::string_view s1, std::string_view s2, Direction direction) const
{
    std::string key;
    keyOf(key, s1, s2, direction);
    const auto found = m_histories.find(key);
    if (found == m_histories.end())
        return {};
    const History &h = found->second;
    const int box = std::min(kTopBox, (h.hasWrong ? 1 : 0) + h.rightCount);
    return {box, h.latestDay};
}

DayAnswers Replay::answersOn(Day day) const
{
    const auto found = m_days.find(day);
    return found == m_days.end() ? DayAnswers{day, 0, 0} : found->second;
}

} // namespace journal
