#pragma once

#include "DictionaryState.h"
#include "JournalClock.h"

#include <optional>
#include <string>
#include <string_view>

// One line of a journal: an answer, when it was given, in which direction
// and with which verdict, and the entry it answered, known by its two terms.
//   <time> TAB <direction> TAB <result> TAB <term 1> TAB <term 2> LF
// Or a correction of an entry's terms, from when on the answers given to the
// old terms count for the new ones:
//   <time> TAB umbenannt TAB <old term 1> TAB <old term 2> TAB <new term 1> TAB <new term 2> LF
// The time is local ISO 8601 with seconds and a numeric offset
// (2026-12-17T21:30:05+01:00); "Z" is read as +00:00 but never written.
namespace journal {

// 1: the user typed term 1 (abfr1 chosen); 2: term 2 (abfr2).
using Direction = dic::Direction;

// The final verdict of an answer, after "Ich hatte recht" too.
enum class Result { Right, AlmostRight, Wrong };

struct Line
{
    Instant time = 0;
    Direction direction = Direction::First;
    Result result = Result::Wrong;
    std::string s1; // the entry's terms exactly as the dictionary stores them
    std::string s2;

    bool operator==(const Line &) const = default;
};

// The first line of every journal the program starts; it parses as no
// answer, like any line that is not one.
inline constexpr std::string_view kHeader = "[Zeit]\t[Richtung]\t[Ergebnis]\t[Begriff 1]\t[Begriff 2]\n";

// "richtig", "fast richtig", "falsch".
std::string_view resultText(Result result);

// A parsed line whose terms still point into the text it was read from:
// what reading a long journal hands to the replay without copying.
struct LineView
{
    Instant time = 0;
    Direction direction = Direction::First;
    Result result = Result::Wrong;
    std::string_view s1;
    std::string_view s2;
};

// A line without its LF (a CR before it already removed). Nothing for the
// header, a wrong number of fields, a time, direction or result that does not
// parse, and bytes that are not UTF-8.
std::optional<Line> parseLine(std::string_view text);
// The same, the terms pointing into text.
std::optional<LineView> parseLineView(std::string_view text);

// The line with its LF, its time written in local time at utcOffset seconds
// east of UTC. Terms hold no TAB or line break (the dictionary's own rule).
std::string formatLine(const Line &line, int utcOffset);

// A correction of an entry's terms: its answers until `time` go with it.
struct Rename
{
    Instant time = 0;
    std::string oldS1;
    std::string oldS2;
    std::string newS1;
    std::string newS2;

    bool operator==(const Rename &) const = default;
};

// The same, the terms pointing into the text it was read from.
struct RenameView
{
    Instant time = 0;
    std::string_view oldS1;
    std::string_view oldS2;
    std::string_view newS1;
    std::string_view newS2;
};

// The word that marks a correction in place of a direction.
inline constexpr std::string_view kRenamed = "umbenannt";

// A correction line without its LF. Nothing for any other line, six fields
// whose second is not "umbenannt" included, and for bytes that are not UTF-8.
std::optional<Rename> parseRename(std::string_view text);
std::optional<RenameView> parseRenameView(std::string_view text);

// The correction line with its LF, in local time at utcOffset seconds east.
std::string formatRename(const Rename &rename, int utcOffset);

// The time field alone: an instant read from local time with its offset,
// and written back.
std::optional<Instant> parseTime(std::string_view text);
std::string formatTime(Instant time, int utcOffset);

} // namespace journal
