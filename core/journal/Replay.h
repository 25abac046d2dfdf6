#pragma once

#include "JournalClock.h"
#include "JournalLine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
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

    void add(const LineView &line);
    void add(const Line &line) { add(LineView{line.time, line.direction, line.result, line.s1, line.s2}); }

    // The standing of the entry with these terms (box 0 when never answered).
    Standing standing(std::string_view s1, std::string_view s2, Direction direction) const;
    // The answers given on a local day.
    DayAnswers answersOn(Day day) const;
    // The day of the latest answer of all; nothing before the first.
    std::optional<Day> lastAnswerDay() const;
    // How many entries (pairs of terms) have been answered.
    std::size_t entryCount() const { return m_entries.size(); }
    const Clock &clock() const { return m_clock; }

  private:
    // The answers of one entry in one direction, in the replay's order: by
    // time, and a line added later comes after one of the same second
    // added before it. So only times are kept, a new line being later
    // than every kept one of its second.
    struct History
    {
        Instant lastWrong = 0;
        std::array<Instant, kTopBox> rights{}; // ascending, all after lastWrong
        std::int32_t rightCount = 0;
        bool hasWrong = false;
        std::int32_t latestDay = 0; // the local day of the latest answer

        bool answered() const { return hasWrong || rightCount > 0; }
        Instant latest() const;
        void add(Instant time, Result result, Day day);
    };
    // An entry is known by its two terms.
    struct Terms
    {
        std::string s1;
        std::string s2;

        bool operator==(const Terms &) const = default;
    };
    struct TermsHash
    {
        std::size_t operator()(const Terms &terms) const;
    };
    using Directions = std::array<History, 2>; // Direction::First, Direction::Second

    Day dayOf(Instant time) const;

    Clock m_clock;
    std::unordered_map<Terms, Directions, TermsHash> m_entries;
    std::map<Day, DayAnswers> m_days;
    // The local offset of the last quarter hour asked about: time zones
    // change their offset on a quarter hour, and journal lines come mostly
    // in order, so one call to the time zone serves many lines.
    mutable Instant m_cachedQuarter = std::numeric_limits<Instant>::min();
    mutable int m_cachedOffset = 0;
};

} // namespace journal
