#include "JournalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace journal {

namespace {

int systemUtcOffset(Instant instant)
{
    const auto t = static_cast<std::time_t>(instant);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// Floor division, so that instants before 1970 fall on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

Clock systemClock()
{
    return {[] { return static_cast<Instant>(std::time(nullptr)); }, systemUtcOffset};
}

Clock fixedClock(Instant now)
{
    return {[now] { return now; }, systemUtcOffset};
}

Day localDay(const Clock &clock, Instant instant)
{
    return floorDiv(instant + clock.utcOffset(instant), 86400);
}

Day learningDay(const Clock &clock, Instant instant)
{
    return floorDiv(instant + clock.utcOffset(instant) - kDayStartHour * 3600, 86400);
}

Instant nextDayStart(const Clock &clock, Instant now)
{
    // Learning days last 23 to 25 hours, so the next one has begun two days
    // on; the search asks the time zone rather than assume where and by how
    // much its offset changes.
    const Day day = learningDay(clock, now);
    Instant before = now;            // still on `day`
    Instant after = now + 2 * 86400; // on a later day
    while (after - before > 1) {
        const Instant middle = before + (after - before) / 2;
        (learningDay(clock, middle) > day ? after : before) = middle;
    }
    return after;
}

Day dayOf(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}
        .time_since_epoch()
        .count();
}

std::string germanDate(Day day)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

} // namespace journal
