#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Time as the journal sees it: instants in seconds since 1970 UTC, and
// calendar days of the local time zone of the computer reading the journal.
namespace journal {

// Seconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;
// A local calendar day as the number of days since 1970-01-01 (negative
// before it), so that "two days later" is plain addition.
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

// The local calendar day of an instant.
Day localDay(const Clock &clock, Instant instant);
inline Day today(const Clock &clock)
{
    return localDay(clock, clock.now());
}

// The day of a date of the proleptic Gregorian calendar.
Day dayOf(int year, unsigned month, unsigned day);
// "TT.MM.JJJJ", as German dates are written.
std::string germanDate(Day day);

} // namespace journal
