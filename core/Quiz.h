#pragma once

#include "Daten.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quiz {

// The generator the original program used: 32-bit linear congruential,
// seed = seed * 134775813 + 1 before every draw, a draw below n being the
// upper half of the 64-bit product seed * n.
class Zufall
{
public:
    explicit Zufall(std::uint32_t seed) : m_seed(seed) {}
    std::uint32_t below(std::uint32_t n);
    std::uint32_t seed() const { return m_seed; }

private:
    std::uint32_t m_seed;
};

// Milliseconds since midnight, UTC: the seed of every quiz.
using Clock = std::function<std::uint32_t()>;
std::uint32_t utcMillisecondsOfDay();

// Exactly count swaps of two different entries, count being the number of
// entries; a pair i == j is drawn again.
void mischen(Wortliste &worte, Zufall &zufall);

// Lenient judging: trimmed, a-z upper-cased; terms shorter than six
// characters must match exactly, longer answers may be a part of the term.
bool bewerten(std::string_view answer, std::string_view expected);

// The share of right answers with one decimal, exact halves upward: "66.7".
// "--" when nothing has been answered.
std::string leistungText(std::int32_t richtig, std::int32_t falsch);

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

    virtual bool richtung1() const = 0;     // abfr1 checked: the user types s1
    virtual bool richtung2() const = 0;     // abfr2 checked: the user types s2
    virtual bool nurBild() const = 0;       // nurbildzeigen checked
    virtual std::string antwort() const = 0;
    virtual void setAntwort(const std::string &text) = 0;
    virtual void focusAntwort() = 0;
    virtual void setFrage(const std::string &text) = 0;
    virtual void setQuizControlsEnabled(bool enabled) = 0; // weiter, abbrechen, antwort
    virtual void setQuizPanelShown(bool running) = 0;      // gb_abfrage instead of gb_einstellungen
    virtual void setFortschrittRange(int minimum, int maximum) = 0;
    virtual void setFortschritt(int progress) = 0;
    virtual void setStatistik(const std::string &gc, const std::string &sc,
                              const std::string &leistung) = 0;
    virtual void clearBild() = 0;
    // Fits the picture of entry `index` into the 160 box.
    virtual void showBild(std::int32_t index) = 0;
    // Shows the solution for entry pos and returns when it has been closed.
    virtual void showLoesung(bool richtig) = 0;
    virtual void information(const std::string &text) = 0;
};

// The three quiz operations, working on the state record and a view.
void teststoppen(Datenrec &d, QuizView &view, bool reset);
void teststarten(Datenrec &d, QuizView &view, const Clock &clock);
void testweiter(Datenrec &d, QuizView &view);

} // namespace quiz
