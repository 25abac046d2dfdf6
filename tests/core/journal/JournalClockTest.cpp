#include "JournalClock.h"

#include "BerlinTime.h"
#include "JournalLine.h"

#include <gtest/gtest.h>

#include <string>

using namespace journal;

namespace {

class LearningDayTest : public BerlinTime
{
};

// A learning day runs from 04:00 to 04:00 local time, also in the nights the
// clocks change (Berlin: 29 March and 25 October 2026).
TEST_F(LearningDayTest, BeginsAtFourInTheMorningLocalTime)
{
    struct Case
    {
        const char *time;
        const char *learningDay;
        const char *nextStart; // of the next learning day
    };
    const Case cases[] = {
        {"2026-06-01T12:00:00+02:00", "01.06.2026", "2026-06-02T04:00:00+02:00"},
        {"2026-06-02T00:00:50+02:00", "01.06.2026", "2026-06-02T04:00:00+02:00"},
        {"2026-06-02T03:59:59+02:00", "01.06.2026", "2026-06-02T04:00:00+02:00"},
        {"2026-06-02T04:00:00+02:00", "02.06.2026", "2026-06-03T04:00:00+02:00"},
        {"2026-12-31T23:30:00+01:00", "31.12.2026", "2027-01-01T04:00:00+01:00"},
        {"2027-01-01T03:00:00+01:00", "31.12.2026", "2027-01-01T04:00:00+01:00"},
        // Summer time begins at 02:00 winter time: a learning day of 23 hours.
        {"2026-03-28T12:00:00+01:00", "28.03.2026", "2026-03-29T04:00:00+02:00"},
        {"2026-03-29T03:59:00+02:00", "28.03.2026", "2026-03-29T04:00:00+02:00"},
        // It ends at 03:00 summer time: a learning day of 25 hours.
        {"2026-10-24T12:00:00+02:00", "24.10.2026", "2026-10-25T04:00:00+01:00"},
        {"2026-10-25T02:30:00+02:00", "24.10.2026", "2026-10-25T04:00:00+01:00"},
        {"2026-10-25T02:30:00+01:00", "24.10.2026", "2026-10-25T04:00:00+01:00"},
        {"2026-10-25T04:00:00+01:00", "25.10.2026", "2026-10-26T04:00:00+01:00"},
    };
    const Clock clock = systemClock();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        const Instant instant = parseTime(c.time).value();
        EXPECT_EQ(germanDate(learningDay(clock, instant)), c.learningDay);
        EXPECT_EQ(germanDate(today(fixedClock(instant))), c.learningDay);
        EXPECT_EQ(nextDayStart(clock, instant), parseTime(c.nextStart).value());
    }
}

} // namespace
