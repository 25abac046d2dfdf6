#pragma once

#include "DictionaryState.h"
#include "Judging.h"
#include "Shuffle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

inline constexpr std::string_view kTooFewEntries =
    "Bitte erst Wörterbuch wählen (mindestens 2 Einträge) und Abfragerichtung auswählen!";
inline constexpr std::string_view kTestFinished = "Test beendet!";
inline constexpr std::string_view kPictureOnly = "(siehe Bild)";
inline constexpr std::string_view kNoStatistics = "- -";

// What the main window's settings ask of a quiz: the direction, the
// picture-only mode and the judging options.
struct QuizSettings
{
    bool direction1 = true;   // abfr1 checked: the user types s1; abfr2: s2
    bool pictureOnly = false; // nurbildzeigen checked
    JudgingOptions judging;   // akzenteignorieren, tippfehlerverzeihen
};

// The captions of gc, sc and leistung.
struct Statistics
{
    std::string gc, sc, leistung; // right and wrong counts, share of right answers

    bool operator==(const Statistics &) const = default;
};

// The gauge fortschritt, whose minimum is always 0.
struct Gauge
{
    int progress = 0;
    int maximum = 0;

    bool operator==(const Gauge &) const = default;
};

// A question: the entry asked and its term in the language the user is not
// asked to type; by picture in the picture-only mode.
struct Question
{
    std::int32_t entry = 0; // the index in worte
    std::string term;
    bool byPicture = false;

    bool operator==(const Question &) const = default;
};

// The text of frage: "(siehe Bild)" for a question by picture whose picture
// is shown; otherwise the term, so that every question can be answered.
std::string questionText(const Question &question, bool pictureShown);

// The answer to a question, judged once: what its solution window shows.
struct JudgedAnswer
{
    std::int32_t entry = 0; // the index in worte
    bool typedS1 = true;    // the user typed the entry's s1 (direction 1), else its s2
    Judgement judgement;    // its places are characters of the term typed

    bool operator==(const JudgedAnswer &) const = default;
};

// What the main window shows of the quiz after an operation. What is left
// empty stays as it is shown.
struct QuizScreen
{
    // An information box, shown before everything else: "Test beendet!" or
    // that there are too few entries.
    std::optional<std::string> information;
    // frage, antwort and the picture emptied.
    bool cleared = false;
    std::optional<Gauge> gauge;
    std::optional<Statistics> statistics;
    // A quiz runs: its panel gb_abfrage is shown with weiter, abbrechen and
    // antwort enabled; otherwise the settings panel, and they are disabled.
    bool running = false;
    // The next question, with antwort emptied and given the focus.
    std::optional<Question> question;
    // The answer just judged, for the solution window.
    std::optional<JudgedAnswer> judged;
};

// The quiz operations on the state record. They return what the main window
// shows; the window passes in what it knows.

// Ends the quiz; with reset the counters and the statistics are cleared too.
QuizScreen teststoppen(Datenrec &d, bool reset);
// Shuffles worte with the seed and asks its first entry; only informs when
// there are fewer than two entries. The caller has reset the quiz.
QuizScreen teststarten(Datenrec &d, const QuizSettings &settings, std::uint32_t seed);
// "Fehler üben": a round of exactly the entries answered wrong or almost
// right in the last round, shuffled as teststarten shuffles, while worte and
// its order stay as they are. The caller has reset the quiz. Changes nothing
// on screen when none of them is in worte any more.
QuizScreen fehlerueben(Datenrec &d, const QuizSettings &settings, std::uint32_t seed);
// A round of exactly the given entries of worte (their indexes), shuffled as
// fehlerueben shuffles, while worte and its order stay as they are; a round
// of one is allowed. The caller has reset the quiz. Changes nothing on
// screen for none.
QuizScreen startRound(Datenrec &d, const QuizSettings &settings, std::uint32_t seed,
                      std::vector<std::int32_t> entries);
// Judges the answer to the entry asked (none before the first question) and
// counts it. The window then shows the solution and asks for the next
// question with askNext.
QuizScreen testweiter(Datenrec &d, const QuizSettings &settings, std::string_view antwort);
// "Ich hatte recht" in the solution window: a wrong answer counts as right
// after all and is no mistake to practise. A right one stays as it is.
QuizScreen overrule(Datenrec &d, const JudgedAnswer &judged);
// Asks the next entry of the round, or ends the round: "Test beendet!", with
// the statistics and the last question kept.
QuizScreen askNext(Datenrec &d, const QuizSettings &settings);

} // namespace quiz
