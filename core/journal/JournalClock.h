#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Time as the journal sees it: instants in seconds since 1970 UTC, and
// days of the local time zone of the computer reading the journal. The days
// that due entries and answers are counted by are learning days, from 04:00
// to 04:00: what is answered after midnight still belongs to the evening.
namespace journal {

// Seconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;
// A day as the number of days since 1970-01-01 (negative before it), so that
// "two days later" is plain addition.
using Day = std::int64_t;

// Where "now" and the local time zone come from. Tests pass a fixed now and
// set TZ, so that they replay month ends and changes to summer time.
struct Clock
{
    std::function<Instant()> now;
    // The local time's offset from UTC at that instant, in seconds east.
    std::function<int(Instant)> utcOffset;
};

// The computer's clock and time zone (the C library's TZ database).
Clock systemClock();
// A clock that always reads `now`, with the computer's time zone.
Clock fixedClock(Instant now);

// The hour of local time at which a learning day begins.
inline constexpr int kDayStartHour = 4;

// The local calendar day of an instant.
Day localDay(const Clock &clock, Instant instant);
// The learning day of an instant: the calendar day of its local time less
// kDayStartHour hours, so 03:59 belongs to the day before.
Day learningDay(const Clock &clock, Instant instant);
// The learning day of the clock's now.
inline Day today(const Clock &clock)
{
    return learningDay(clock, clock.now());
}
// The first instant after `now` on a later learning day than now's: 04:00
// local time, or the first instant after a change of the clocks that skips
// over it.
Instant nextDayStart(const Clock &clock, Instant now);

// The day of a date of the proleptic Gregorian calendar.
Day dayOf(int year, unsigned month, unsigned day);
// "TT.MM.JJJJ", as German dates are written.
std::string germanDate(Day day);

} // namespace journal
