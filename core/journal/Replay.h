#pragma once

#include "JournalClock.h"
#include "JournalLine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // Lines in file order, as add() one after another; while one is added
    // the place of a later one is already fetched from memory, which on a
    // large dictionary is most of the time a line takes.
    void add(std::span<const LineView> lines);
    void add(const Line &line) { add(LineView{line.time, line.direction, line.result, line.s1, line.s2}); }

    // The standing of the entry with these terms (box 0 when never answered).
    Standing standing(std::string_view s1, std::string_view s2, Direction direction) const;
    // The answers given on a local day.
    DayAnswers answersOn(Day day) const;
    // How many entries (pairs of terms) have been answered.
    std::size_t entryCount() const { return m_entryCount; }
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
    // An entry's terms, s1 TAB s2, kept in the entry where they are short
    // (most are), so that finding an entry reads no memory elsewhere.
    // Empty: a free place in the table.
    class Terms
    {
      public:
        Terms() = default;
        Terms(std::string_view s1, std::string_view s2);
        bool empty() const { return m_length == 0; }
        bool equals(std::string_view s1, std::string_view s2) const;
        std::string_view text() const;

      private:
        static constexpr std::size_t kShort = 32;
        std::unique_ptr<char[]> m_long;
        std::uint32_t m_length = 0;
        std::uint32_t m_tab = 0;
        std::array<char, kShort> m_short{};
    };
    struct Entry
    {
        std::uint64_t hash = 0;
        Terms terms;
        std::array<History, 2> directions{};
    };

    // The entry with these terms, made when `make`; nullptr when there is
    // none. The entries stand in an open-addressing table (linear probing,
    // at most half full): a journal of a million lines over a large
    // dictionary then reads one place in memory per line, where a table of
    // nodes reads three or four.
    Entry *find(std::string_view s1, std::string_view s2, std::uint64_t hash, bool make);
    const Entry *find(std::string_view s1, std::string_view s2, std::uint64_t hash) const;
    void add(const LineView &line, std::uint64_t hash);
    void grow();
    Day dayOf(Instant time) const;

    Clock m_clock;
    std::vector<Entry> m_table;
    std::size_t m_entryCount = 0;
    std::map<Day, DayAnswers> m_days;
    std::vector<std::uint64_t> m_hashes; // of the lines added together
    // The local offset of the last quarter hour asked about: time zones
    // change their offset on a quarter hour, and journal lines come mostly
    // in order, so one call to the time zone serves many lines.
    mutable Instant m_cachedQuarter = std::numeric_limits<Instant>::min();
    mutable int m_cachedOffset = 0;
};

} // namespace journal
