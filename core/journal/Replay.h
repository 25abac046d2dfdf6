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
// it, so every answer is kept, in the order of adding. An answer later than
// the others of its entry and direction, as journals and the quiz mostly add
// them, moves the entry on at once; one given earlier, or a correction,
// has the boxes worked out afresh from all answers when next asked for.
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
    // The learning day of the latest answer of all; nothing before the first.
    std::optional<Day> lastAnswerDay() const;
    // How many entries (pairs of terms) the lines name.
    std::size_t entryCount() const { return m_entries.size(); }
    const Clock &clock() const { return m_clock; }

  private:
    struct Answer
    {
        Instant time = 0;
        std::int32_t day = 0;      // its learning day
        std::uint32_t history = 0; // entry * 2 + direction index
        Result result = Result::Wrong;
    };
    struct Correction
    {
        Instant time = 0;
        std::uint32_t answersBefore = 0; // answers added before it: those of its second come first
        std::uint32_t from = 0;          // entries
        std::uint32_t to = 0;
    };
    // Where one entry stands in one direction after its answers so far.
    struct Replayed
    {
        Standing standing;
        Instant latest = std::numeric_limits<Instant>::min();
    };
    struct Entry
    {
        std::uint32_t number = 0;   // in the order the lines named the entries
        bool correctedAway = false; // a correction moves answers away from it
        // Per direction; kept beside the terms, where adding a line has
        // just looked. Out of date while the replay is stale.
        mutable std::array<Replayed, 2> replayed{};
    };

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

    Day dayOf(Instant time) const;
    // The entry with these terms, made when there is none yet.
    Entry &entryOf(TermsView terms);
    // The history an answer counts for once the corrections are followed.
    std::uint32_t
    historyAfterCorrections(std::uint32_t answer,
                            const std::vector<std::vector<std::uint32_t>> &correctionsFrom) const;
    // Works out every entry's standing from all answers and corrections.
    void replayAll() const;

    Clock m_clock;
    std::unordered_map<Terms, Entry, TermsHash, TermsEqual> m_entries;
    std::vector<Answer> m_answers; // in the order of adding
    std::vector<Correction> m_corrections;
    std::map<Day, DayAnswers> m_days;
    // The entries' standings need working out from all lines.
    mutable bool m_stale = false;
    // The local offset of the last quarter hour asked about: time zones
    // change their offset on a quarter hour, and journal lines come mostly
    // in order, so one call to the time zone serves many lines.
    mutable Instant m_cachedQuarter = std::numeric_limits<Instant>::min();
    mutable int m_cachedOffset = 0;
};

} // namespace journal
