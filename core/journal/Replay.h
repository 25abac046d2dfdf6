#pragma once

#include "JournalClock.h"
#include "JournalLine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// The boxes: a journal's answers replayed per entry and direction in time
// order. Never answered is box 0 ("neu"); "richtig" and "fast richtig" move
// an entry up by one to at most box 5, "falsch" puts it into box 1.
namespace journal {

inline constexpr int kTopBox = 5;
// Days from the day of the last answer until an entry in box k is due again.
inline constexpr std::array<int, kTopBox + 1> kDaysInBox = {0, 1, 2, 4, 8, 16};
// The due day of box 0: before every day.
inline constexpr Day kAlwaysDue = std::numeric_limits<Day>::min();

// Where one entry stands in one direction.
struct Standing
{
    int box = 0;
    Day lastAnswer = 0; // local day of the latest answer; box 0 has none

    bool operator==(const Standing &) const = default;
};

// The first day an entry is asked again: lastAnswer + kDaysInBox[box];
// kAlwaysDue for box 0.
Day dueDay(const Standing &standing);
inline bool isDue(const Standing &standing, Day today)
{
    return dueDay(standing) <= today;
}

// The answers of one local day, both directions; "fast richtig" counts as
// right.
struct DayAnswers
{
    Day day = 0;
    int right = 0;
    int wrong = 0;

    bool operator==(const DayAnswers &) const = default;
};

// The replay of one or more journals. Lines are added in file order (files
// one after another); the replay orders them by time, lines of the same
// second keeping their order of adding, so that two journals joined end to
// end in any order give the boxes of one.
//
// Memory grows with the entries answered, not with the lines: per entry and
// direction only what decides its box is kept, the latest "falsch" and the
// latest five right answers after it (a sixth could not lift the box above
// 5, and a "falsch" read later but earlier in time drops what came before it).
class Replay
{
  public:
    // The clock's time zone gives the local days of answers.
    explicit Replay(Clock clock);

    void add(const Line &line);

    // The standing of the entry with these terms (box 0 when never answered).
    Standing standing(std::string_view s1, std::string_view s2, Direction direction) const;
    // The answers given on a local day.
    DayAnswers answersOn(Day day) const;
    // How many (entry, direction) pairs have been answered.
    std::size_t historyCount() const { return m_histories.size(); }
    const Clock &clock() const { return m_clock; }

  private:
    // Where a line stands in the replay's order: its time, then the order in
    // which it was added.
    struct Order
    {
        Instant time = 0;
        std::uint64_t added = 0;
        auto operator<=>(const Order &) const = default;
    };
    struct History
    {
        Order lastWrong{};
        bool hasWrong = false;
        std::array<Order, kTopBox> rights{}; // ascending, the latest after lastWrong
        int rightCount = 0;
        Order latest{};
        Day latestDay = 0;
    };

    Day dayOf(Instant time) const;
    static void keyOf(std::string &key, std::string_view s1, std::string_view s2, Direction direction);

    Clock m_clock;
    std::unordered_map<std::string, History> m_histories; // key: direction, s1, TAB, s2
    std::map<Day, DayAnswers> m_days;
    std::uint64_t m_added = 0;
    std::string m_key; // reused for every line
    // The local offset of the last quarter hour asked about: time zones
    // change their offset on a quarter hour, and journal lines come mostly
    // in order, so one call to the time zone serves many lines.
    mutable Instant m_cachedQuarter = std::numeric_limits<Instant>::min();
    mutable int m_cachedOffset = 0;
};

} // namespace journal
