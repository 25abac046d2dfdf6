#pragma once

#include "DictionaryState.h"
#include "Judging.h"
#include "Shuffle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

inline constexpr std::string_view kZuWenigEintraege =
    "Bitte erst Wörterbuch wählen (mindestens 2 Einträge) und Abfragerichtung auswählen!";
inline constexpr std::string_view kTestBeendet = "Test beendet!";
inline constexpr std::string_view kNurBild = "(siehe Bild)";
inline constexpr std::string_view kKeineStatistik = "- -";

// The controls of the main window that the quiz reads and writes, and the
// two things it asks the window to do.
class QuizView
{
  public:
    virtual ~QuizView() = default;

    virtual bool richtung1() const = 0;                // abfr1 checked: the user types s1
    virtual bool richtung2() const = 0;                // abfr2 checked: the user types s2
    virtual bool nurBild() const = 0;                  // nurbildzeigen checked
    virtual JudgingOptions judgingOptions() const = 0; // akzenteignorieren, tippfehlerverzeihen
    virtual void setAntwort(const std::string &text) = 0;
    virtual void focusAntwort() = 0;
    virtual void setFrage(const std::string &text) = 0;
    virtual void setQuizControlsEnabled(bool enabled) = 0; // weiter, abbrechen, antwort
    virtual void setQuizPanelShown(bool running) = 0;      // gb_abfrage instead of gb_einstellungen
    virtual void setFortschrittRange(int minimum, int maximum) = 0;
    virtual void setFortschritt(int progress) = 0;
    virtual void setStatistik(const std::string &gc, const std::string &sc, const std::string &leistung) = 0;
    virtual void clearBild() = 0;
    // Fits the picture of entry `index` into the 160 box; false when it
    // shows none (no picture name, or a picture that cannot be shown).
    virtual bool showBild(std::int32_t index) = 0;
    // Shows the solution for entry pos and returns when it has been closed:
    // true when the user overruled the verdict wrong ("Ich hatte recht").
    virtual bool showLoesung(Verdict verdict) = 0;
    virtual void information(const std::string &text) = 0;
};

// The quiz operations, working on the state record and a view.
void teststoppen(Datenrec &d, QuizView &view, bool reset);
void teststarten(Datenrec &d, QuizView &view, const Clock &clock);
// "Fehler üben": a round of exactly the entries answered wrong or almost
// right in the last round, shuffled as teststarten shuffles, while worte and
// its order stay as they are. The caller has reset the quiz. Does nothing
// when none of them is in worte any more.
void fehlerueben(Datenrec &d, QuizView &view, const Clock &clock);
// A round of exactly the given entries of worte (their indexes), shuffled as
// fehlerueben shuffles, while worte and its order stay as they are; a round
// of one is allowed. The caller has reset the quiz. Does nothing for none.
void rundeStarten(Datenrec &d, QuizView &view, const Clock &clock, std::vector<std::int32_t> eintraege);
// Judges the answer to the entry asked (none before the first question),
// shows the solution, and asks the next entry or ends the quiz.
void testweiter(Datenrec &d, QuizView &view, std::string_view antwort);

} // namespace quiz
