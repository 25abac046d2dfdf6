/*
 * Works out in which box an entry stands from the answers added and the corrections between
 * entries. An answer that is the latest of its entry and direction moves the standing on at once;
 * a change of order only sets m_stale, and the next call of standing rebuilds the standings from
 * the kept lines. That rebuild happens inside const calls, so two threads must not query one
 * replay at the same time.
 */
#include "Replay.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace journal {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division cuts towards zero, which would put times before 1970 into the wrong day: -1 /
    // 86400 is 0, and the remainder with its differing sign takes it down to -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::size_t directionIndex(Direction direction)
{
    return direction == Direction::First ? 0 : 1;
}

// The rule of the boxes for one more answer in replay order.
void answered(Standing &standing, Result result, Day day)
{
    // A wrong answer counts even when the entry was not due. A right one that comes early changes
    // neither field: box 2 from day 100 is due on 102, a right answer on 101 does nothing, one on
    // 102 gives box 3, due on 106.
    if (result == Result::Wrong)
        standing = {1, day};
    else if (isDue(standing, day))
        standing = {std::min(standing.box + 1, kTopBox), day};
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

Replay::Entry &Replay::entryOf(TermsView terms)
{
    if (const auto found = m_entries.find(terms); found != m_entries.end())
        return found->second;
    Entry entry;
    // The size before inserting gives 0, 1, 2 and so on without gaps; replayAll uses the numbers
    // as indexes, so an entry must not be erased.
    entry.number = static_cast<std::uint32_t>(m_entries.size());
    return m_entries.emplace(Terms{std::string(terms.s1), std::string(terms.s2)}, entry).first->second;
}

void Replay::add(const LineView &line)
{
    const Day day = dayOf(line.time);
    DayAnswers &answers = m_days[day];
    answers.day = day;
    ++(line.result == Result::Wrong ? answers.wrong : answers.right);

    const Entry &entry = entryOf(TermsView(line.s1, line.s2));
    const std::size_t direction = directionIndex(line.direction);
    m_answers.push_back(Answer{line.time, static_cast<std::int32_t>(day),
                               static_cast<std::uint32_t>(entry.number * 2 + direction), line.result});
    if (m_stale)
        return;
    Replayed &replayed = entry.replayed[direction];
    // Before another answer, or maybe before a correction: the order of the
    // answers changes, and is worked out when asked for.
    if (line.time < replayed.latest || entry.correctedAway) {
        m_stale = true;
        return;
    }
    // An answer of the same second as the latest also comes here, being later in the order of
    // adding, as the stable sort in replayAll has it.
    answered(replayed.standing, line.result, day);
    replayed.latest = line.time;
}

void Replay::add(const RenameView &rename)
{
    Entry &from = entryOf(TermsView(rename.oldS1, rename.oldS2));
    from.correctedAway = true;
    // This call may insert and rehash, but references into an unordered_map stay valid, so from
    // can still be read below.
    const std::uint32_t to = entryOf(TermsView(rename.newS1, rename.newS2)).number;
    m_corrections.push_back(
        Correction{rename.time, static_cast<std::uint32_t>(m_answers.size()), from.number, to});
    m_stale = true;
}

std::uint32_t
Replay::historyAfterCorrections(std::uint32_t answer,
                                const std::vector<std::vector<std::uint32_t>> &correctionsFrom) const
{
    const Answer &a = m_answers[answer];
    const std::uint32_t direction = a.history % 2;
    std::uint32_t entry = a.history / 2;
    // The answer is moved by the first correction of its entry after it,
    // then by the first correction of the new entry after that one, and on.
    // Corrections of the same second keep their order of adding, which is
    // their order in m_corrections.
    const Correction *last = nullptr;
    const auto after = [&](const Correction &c) {
        if (!last)
            return a.time < c.time || (a.time == c.time && answer < c.answersBefore);
        // Both point into m_corrections, so the lower address was added first. As a step must be
        // strictly later than the one before, corrections that go back and forth, A to B and B to
        // A, cannot loop for ever.
        return last->time < c.time || (last->time == c.time && last < &c);
    };
    // With A to B at 10 and B to C at 20, an answer to A at 5 ends at C, while one at 15 stays
    // with A.
    for (;;) {
        const Correction *next = nullptr;
        for (const std::uint32_t c : correctionsFrom[entry]) {
            const Correction &correction = m_corrections[c];
            if (after(correction)) {
                next = &correction;
                break;
            }
        }
        if (!next)
            return entry * 2 + direction;
        entry = next->to;
        last = next;
    }
}

void Replay::replayAll() const
{
    // The corrections from each entry, in replay order: by time, those of
    // the same second in the order of adding.
    std::vector<std::vector<std::uint32_t>> correctionsFrom(m_corrections.empty() ? 0 : m_entries.size());
    std::vector<std::uint32_t> byTime(m_corrections.size());
    std::iota(byTime.begin(), byTime.end(), std::uint32_t{0});
    std::stable_sort(byTime.begin(), byTime.end(), [&](std::uint32_t a, std::uint32_t b) {
        return m_corrections[a].time < m_corrections[b].time;
    });
    for (const std::uint32_t c : byTime)
        correctionsFrom[m_corrections[c].from].push_back(c);

    // The answers grouped by the history they count for, each group in the
    // order of adding, then in time order.
    const std::size_t histories = m_entries.size() * 2;
    std::vector<std::uint32_t> target(m_answers.size());
    for (std::uint32_t i = 0; i < m_answers.size(); ++i)
        target[i] =
            correctionsFrom.empty() ? m_answers[i].history : historyAfterCorrections(i, correctionsFrom);
    // start[h] to start[h + 1] becomes the range of history h: targets 1, 0, 1 with two histories
    // count to 0, 1, 2 and add up to 0, 1, 3, so history 1 has places 1 and 2.
    std::vector<std::uint32_t> start(histories + 1, 0);
    for (const std::uint32_t h : target)
        ++start[h + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Answer> grouped(m_answers.size());
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::uint32_t i = 0; i < m_answers.size(); ++i)
            grouped[next[target[i]]++] = m_answers[i];
    }

    for (const auto &[terms, entry] : m_entries) {
        for (std::size_t direction = 0; direction < entry.replayed.size(); ++direction) {
            const std::size_t h = entry.number * std::size_t{2} + direction;
            const auto first = grouped.begin() + start[h];
            const auto last = grouped.begin() + start[h + 1];
            const auto earlier = [](const Answer &a, const Answer &b) { return a.time < b.time; };
            if (!std::is_sorted(first, last, earlier))
                std::stable_sort(first, last, earlier);
            Replayed &replayed = entry.replayed[direction];
            // The replay starts from box 0, also for a history whose answers have all moved away.
            replayed = {};
            for (auto answer = first; answer != last; ++answer)
                answered(replayed.standing, answer->result, answer->day);
            if (first != last)
                replayed.latest = (last - 1)->time;
        }
    }
    // Set last, so that an exception on the way leaves the replay stale and the next query starts
    // again.
    m_stale = false;
}

Standing Replay::standing(std::string_view s1, std::string_view s2, Direction direction) const
{
    if (m_stale)
        replayAll();
    const auto found = m_entries.find(TermsView(s1, s2));
    return found == m_entries.end() ? Standing{} : found->second.replayed[directionIndex(direction)].standing;
}

bool Replay::knows(std::string_view s1, std::string_view s2) const
{
    // Any answer leaves box 0.
    return standing(s1, s2, Direction::First).box > 0 || standing(s1, s2, Direction::Second).box > 0;
}

DayAnswers Replay::answersOn(Day day) const
{
    // Days need no rebuild: a correction moves answers between entries, not between days.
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
