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
#include <vector>

// The boxes: a journal's answers replayed per entry and direction in time
// order. Never answered is box 0 ("neu"). "falsch" puts an entry into box 1.
// "richtig" and "fast richtig" move it up by one to at most box 5, but only
// when it was due at that moment: practising a mistake again, a second round
// the same evening or answering ahead of time leaves it where it stands.
namespace journal {

inline constexpr int kTopBox = 5;
// Learning days from the answer that put an entry into box k until it is
// due again.
inline constexpr std::array<int, kTopBox + 1> kDaysInBox = {0, 1, 2, 4, 8, 16};
// The due day of box 0: before every day.
inline constexpr Day kAlwaysDue = std::numeric_limits<Day>::min();

// Where one entry stands in one direction.
struct Standing
{
    int box = 0;
    Day changed = 0; // learning day of the answer that last changed the standing; box 0 has none

    bool operator==(const Standing &) const = default;
};

// The first learning day an entry is asked again: changed +
// kDaysInBox[box]; kAlwaysDue for box 0.
Day dueDay(const Standing &standing);
inline bool isDue(const Standing &standing, Day today)
{
    return dueDay(standing) <= today;
}

// The answers of one learning day, both directions; "fast richtig" counts as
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
// Whether a right answer moves an entry up depends on every answer before
// it, so each answer is kept, in replay order, per entry and direction; the
// boxes are worked out when asked for.
class Replay
{
  public:
    // The clock's time zone gives the learning days of answers.
    explicit Replay(Clock clock);

    void add(const LineView &line);
    void add(const Line &line) { add(LineView{line.time, line.direction, line.result, line.s1, line.s2}); }
    // A correction: the answers to the old terms before it count for the new
    // terms, joined in time order with any they have.
    void add(const RenameView &rename);
    void add(const Rename &rename)
    {
        add(RenameView{rename.time, rename.oldS1, rename.oldS2, rename.newS1, rename.newS2});
    }

    // The standing of the entry with these terms (box 0 when never answered).
    Standing standing(std::string_view s1, std::string_view s2, Direction direction) const;
    // Whether the entry with these terms has answers in either direction,
    // corrections followed: a corrected entry is known by its new terms.
    bool knows(std::string_view s1, std::string_view s2) const;
    // The answers given on a learning day.
    DayAnswers answersOn(Day day) const;
    // How many entries (pairs of terms) the answer lines name.
    std::size_t entryCount() const { return m_entries.size(); }
    const Clock &clock() const { return m_clock; }

  private:
    struct Answer
    {
        Instant time = 0;
        std::uint32_t added = 0; // the line's place in the order of adding
        std::int32_t day = 0;    // its learning day
        Result result = Result::Wrong;
    };
    // The answers of one entry in one direction, in replay order.
    using History = std::vector<Answer>;
    using Directions = std::array<History, 2>; // Direction::First, Direction::Second

    // An entry is known by its two terms; looked up by views of them.
    struct Terms
    {
        std::string s1;
        std::string s2;
    };
    struct TermsView
    {
        std::string_view s1;
        std::string_view s2;

        TermsView(std::string_view first, std::string_view second) : s1(first), s2(second) {}
        TermsView(const Terms &terms) : s1(terms.s1), s2(terms.s2) {}
    };
    struct TermsHash
    {
        using is_transparent = void;
        std::size_t operator()(TermsView terms) const;
    };
    struct TermsEqual
    {
        using is_transparent = void;
        bool operator()(TermsView a, TermsView b) const { return a.s1 == b.s1 && a.s2 == b.s2; }
    };
    using Entries = std::unordered_map<Terms, Directions, TermsHash, TermsEqual>;

    struct Correction
    {
        Instant time = 0;
        std::uint32_t added = 0;
        Terms from;
        Terms to;
    };

    Day dayOf(Instant time) const;
    // The histories of the entry with these terms, corrections applied;
    // nullptr for one without any.
    const Directions *historiesOf(TermsView terms) const;
    void applyCorrections() const;

    Clock m_clock;
    std::uint32_t m_added = 0;
    Entries m_entries;                     // the answers as the lines name their terms
    std::vector<Correction> m_corrections; // in replay order
    std::map<Day, DayAnswers> m_days;
    // The histories of every pair of terms a correction names, with the
    // corrections applied; made again when asked for after a line changed
    // them. The other entries' histories are those of m_entries.
    mutable Entries m_corrected;
    mutable bool m_correctedStale = false;
    // The local offset of the last quarter hour asked about: time zones
    // change their offset on a quarter hour, and journal lines come mostly
    // in order, so one call to the time zone serves many lines.
    mutable Instant m_cachedQuarter = std::numeric_limits<Instant>::min();
    mutable int m_cachedOffset = 0;
};

} // namespace journal
