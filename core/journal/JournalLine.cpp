/*
 * Turns the text of journal lines into values and values back into text. Reading goes from the
 * outside in: the line is split at its TABs, then the time and the fixed words are matched, and
 * last the terms are checked as UTF-8; the first step that fails gives nothing for the whole line.
 * The view forms do this work and the owning forms copy their result.
 */
#include "JournalLine.h"

#include "Utf8.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace journal {

namespace {

// These words are both written and matched, so a changed spelling would make lines already on disk
// parse as nothing.
constexpr std::string_view kRight = "richtig";
constexpr std::string_view kAlmostRight = "fast richtig";
constexpr std::string_view kWrong = "falsch";

// Digits at text[at, at + count) as a number; false for anything else.
bool digits(std::string_view text, std::size_t at, std::size_t count, int &value)
{
    // text[i] is not checked against the length: the caller must know that at + count lies within
    // text, as parseTime does from its size test. With at most four digits asked for, value cannot
    // overflow.
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    char32_t c = 0;
    while (i < text.size()) {
        // Without the cast, a platform with signed char would see bytes from 0x80 up as negative
        // and take them for ASCII.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i; // most terms are ASCII: no decoding needed
            continue;
        }
        if (!text::nextCodePoint(text, i, c))
            return false;
    }
    return true;
}

// Splits at TAB into exactly `Count` fields.
template <std::size_t Count>
bool splitFields(std::string_view text, std::array<std::string_view, Count> &fields)
{
    std::size_t start = 0;
    for (std::size_t f = 0; f < Count; ++f) {
        const std::size_t tab = text.find('\t', start);
        // The last field must run to the end of the text, so Count fields need exactly Count - 1
        // TABs. Empty fields pass: "a TAB TAB b" gives three, the middle one empty.
        if (f + 1 < Count) {
            if (tab == std::string_view::npos)
                return false;
            fields[f] = text.substr(start, tab - start);
            start = tab + 1;
        } else {
            if (tab != std::string_view::npos)
                return false;
            fields[f] = text.substr(start);
        }
    }
    return true;
}

} // namespace

std::string_view resultText(Result result)
{
    switch (result) {
    case Result::Right:
        return kRight;
    case Result::AlmostRight:
        return kAlmostRight;
    case Result::Wrong:
        break;
    }
    return kWrong;
}

std::optional<Instant> parseTime(std::string_view text)
{
    // 2026-12-17T21:30:05+01:00 or 2026-12-17T21:30:05Z
    if (text.size() != 25 && text.size() != 20)
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) || text[7] != '-' ||
        !digits(text, 8, 2, day) || text[10] != 'T' || !digits(text, 11, 2, hour) || text[13] != ':' ||
        !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second))
        return std::nullopt;
    // The day's upper bound is left to date.ok(), which knows the length of the month and leap
    // years. A leap second, 60, is refused.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt; // 31 April and the like
    int offset = 0;
    if (text.size() == 20) {
        if (text[19] != 'Z')
            return std::nullopt;
    } else {
        int offsetHours = 0, offsetMinutes = 0;
        if ((text[19] != '+' && text[19] != '-') || !digits(text, 20, 2, offsetHours) || text[22] != ':' ||
            !digits(text, 23, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[19] == '-' ? -1 : 1);
    }
    // Local time runs ahead of UTC by the offset, so it is taken away: 00:30:00+01:00 gives 1800 -
    // 3600 = -1800 seconds from that date's midnight, 23:30 UTC of the day before.
    return std::chrono::sys_days{date}.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60 +
           second - offset;
}

std::string formatTime(Instant time, int utcOffset)
{
    using namespace std::chrono;
    // The offset is added before the split, so that date and clock are the local ones. floor
    // rounds down before 1970 too: local second -1 gives day -1 and 23:59:59.
    const sys_seconds local{seconds{time + utcOffset}};
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    const int offsetMinutes = (utcOffset < 0 ? -utcOffset : utcOffset) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                  utcOffset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::optional<LineView> parseLineView(std::string_view text)
{
    std::array<std::string_view, 5> fields;
    if (!splitFields(text, fields))
        return std::nullopt;
    const auto time = parseTime(fields[0]);
    if (!time)
        return std::nullopt;
    LineView line;
    line.time = *time;
    if (fields[1] == "1")
        line.direction = Direction::First;
    else if (fields[1] == "2")
        line.direction = Direction::Second;
    else
        return std::nullopt;
    if (fields[2] == kRight)
        line.result = Result::Right;
    else if (fields[2] == kAlmostRight)
        line.result = Result::AlmostRight;
    else if (fields[2] == kWrong)
        line.result = Result::Wrong;
    else
        return std::nullopt;
    // The three fields before these have matched plain ASCII by now, so only the terms can still
    // hold bytes that are not UTF-8.
    if (!isUtf8(fields[3]) || !isUtf8(fields[4]))
        return std::nullopt;
    line.s1 = fields[3];
    line.s2 = fields[4];
    return line;
}

std::optional<Line> parseLine(std::string_view text)
{
    const auto view = parseLineView(text);
    if (!view)
        return std::nullopt;
    return Line{view->time, view->direction, view->result, std::string(view->s1), std::string(view->s2)};
}

std::optional<RenameView> parseRenameView(std::string_view text)
{
    std::array<std::string_view, 6> fields;
    // An answer line has four TABs and a correction five, so no text parses as both and the order
    // in which a caller tries them does not matter.
    if (!splitFields(text, fields) || fields[1] != kRenamed)
        return std::nullopt;
    const auto time = parseTime(fields[0]);
    if (!time)
        return std::nullopt;
    for (std::size_t f = 2; f < fields.size(); ++f) {
        if (!isUtf8(fields[f]))
            return std::nullopt;
    }
    return RenameView{*time, fields[2], fields[3], fields[4], fields[5]};
}

std::optional<Rename> parseRename(std::string_view text)
{
    const auto view = parseRenameView(text);
    if (!view)
        return std::nullopt;
    return Rename{view->time, std::string(view->oldS1), std::string(view->oldS2), std::string(view->newS1),
                  std::string(view->newS2)};
}

std::string formatRename(const Rename &rename, int utcOffset)
{
    std::string text = formatTime(rename.time, utcOffset);
    // A TAB inside a term would give the line a seventh field, and parseRenameView would refuse
    // it.
    for (const std::string_view field :
         {kRenamed, std::string_view(rename.oldS1), std::string_view(rename.oldS2),
          std::string_view(rename.newS1), std::string_view(rename.newS2)}) {
        text += '\t';
        text += field;
    }
    text += '\n';
    return text;
}

std::string formatLine(const Line &line, int utcOffset)
{
    std::string text = formatTime(line.time, utcOffset);
    text += '\t';
    text += line.direction == Direction::First ? '1' : '2';
    text += '\t';
    // resultText gives the same words parseLineView compares with, so a line written here reads
    // back to the same result.
    text += resultText(line.result);
    text += '\t';
    text += line.s1;
    text += '\t';
    text += line.s2;
    text += '\n';
    return text;
}

} // namespace journal
