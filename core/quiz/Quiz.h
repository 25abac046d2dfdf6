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
    dic::Direction direction = dic::Direction::First; // abfr1 checked: the user types s1; abfr2: s2
    bool pictureOnly = false;                         // nurbildzeigen checked
    JudgingOptions judging;                           // akzenteignorieren, tippfehlerverzeihen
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
    std::string language; // the label of the term's language, to read it in

    bool operator==(const Question &) const = default;
};

// The text of frage: "(siehe Bild)" for a question by picture whose picture
// is shown; otherwise the term, so that every question can be answered.
std::string questionText(const Question &question, bool pictureShown);

// The answer to a question, judged once: what its solution window shows.
struct JudgedAnswer
{
    std::int32_t entry = 0;                           // the index in worte
    dic::Direction direction = dic::Direction::First; // the term the user typed
    Judgement judgement;                              // its places are characters of the term typed
    std::string language;                             // the label of the typed term's language, to read it in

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

// A round and what it leaves for the next one. The dictionary's entries stay
// in file order: a round orders their indexes.
struct Round
{
    // Every entry's index, in the order the last round of all entries left
    // them: where the next one's shuffle starts. File order after a load.
    std::vector<std::int32_t> order;
    // The indexes of the entries the round asks, in the order asked, and the
    // step reached (-1 before the first question).
    std::vector<std::int32_t> runde;
    std::int32_t schritt = -1;
    std::int32_t pos = -1; // the entry asked; -1: nothing asked since the last reset
    std::int32_t anzrichtig = 0;
    std::int32_t anzfalsch = 0;
    // The entries answered wrong or almost right in the last round, as
    // copies: the same file loaded again after the editor still holds them.
    std::vector<wortrec> fehler;
};

// A round for a dictionary of `entries` entries just loaded: file order.
Round freshRound(std::int32_t entries);

// The quiz operations on a round of the entries `worte`. They return what the
// main window shows; the caller passes in what it knows.

// Ends the quiz; with reset the counters and the statistics are cleared too.
QuizScreen teststoppen(Round &round, const Wortliste &worte, bool reset);
// Shuffles the order of all entries with the seed and asks its first entry;
// only informs when there are fewer than two entries. The caller has reset
// the quiz.
QuizScreen teststarten(Round &round, const Wortliste &worte, const QuizSettings &settings,
                       std::uint32_t seed);
// "Fehler üben": a round of exactly the entries answered wrong or almost
// right in the last round, shuffled as teststarten shuffles, while the order
// of all entries stays as it is. The caller has reset the quiz. Changes
// nothing on screen when none of them is in worte any more.
QuizScreen fehlerueben(Round &round, const Wortliste &worte, const QuizSettings &settings,
                       std::uint32_t seed);
// The indexes in worte of the mistakes, in the round order of all entries
// (which holds every entry once), each mistake found once.
std::vector<std::int32_t> mistakesIn(const Round &round, const Wortliste &worte);
// Shuffles the order of all entries with the seed, as teststarten does, and
// returns it.
const std::vector<std::int32_t> &shuffleOrder(Round &round, const Wortliste &worte, std::uint32_t seed);
// A round of exactly the given entries of worte (their indexes), in the
// order given. The caller has reset the quiz. Changes nothing on screen for
// none.
QuizScreen askInOrder(Round &round, const Wortliste &worte, const QuizSettings &settings,
                      std::vector<std::int32_t> entries);
// A round of exactly the given entries of worte (their indexes), shuffled as
// fehlerueben shuffles; a round of one is allowed. The caller has reset the
// quiz. Changes nothing on screen for none.
QuizScreen startRound(Round &round, const Wortliste &worte, const QuizSettings &settings, std::uint32_t seed,
                      std::vector<std::int32_t> entries);
// Judges the answer to the entry asked (none before the first question) and
// counts it. The window then shows the solution and asks for the next
// question with askNext.
QuizScreen testweiter(Round &round, const Wortliste &worte, const QuizSettings &settings,
                      std::string_view antwort);
// "Ich hatte recht" in the solution window: a wrong answer counts as right
// after all and is no mistake to practise. A right one stays as it is.
QuizScreen overrule(Round &round, const JudgedAnswer &judged);
// Asks the next entry of the round, or ends the round: "Test beendet!", with
// the statistics and the last question kept.
QuizScreen askNext(Round &round, const Wortliste &worte, const QuizSettings &settings);

} // namespace quiz
