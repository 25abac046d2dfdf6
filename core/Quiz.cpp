#include "Quiz.h"

#include "Text.h"

#include <chrono>
#include <utility>

namespace quiz {

std::uint32_t Zufall::below(std::uint32_t n)
{
    m_seed = m_seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_seed) * n) >> 32);
}

std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(now).count() % 86'400'000);
}

void mischen(Wortliste &worte, Zufall &zufall)
{
    const auto count = static_cast<std::uint32_t>(worte.size());
    if (count < 2)
        return; // a single entry would redraw forever
    for (std::uint32_t swap = 0; swap < count; ++swap) {
        std::uint32_t i = zufall.below(count);
        std::uint32_t j = zufall.below(count);
        while (i == j) {
            i = zufall.below(count);
            j = zufall.below(count);
        }
        std::swap(worte[i], worte[j]);
    }
}

bool bewerten(std::string_view answer, std::string_view expected)
{
    const std::string a = text::upperAZ(text::trimView(answer));
    const std::string e = text::upperAZ(text::trimView(expected));
    if (a.empty() || e.empty())
        return false;
    if (text::charCount(a) < 6 || text::charCount(e) < 6)
        return a == e;
    // Byte search is a character search here: UTF-8 never matches across a
    // character boundary.
    return e.find(a) != std::string::npos;
}

std::string leistungText(std::int32_t richtig, std::int32_t falsch)
{
    const std::int64_t total = static_cast<std::int64_t>(richtig) + falsch;
    if (total <= 0)
        return "--";
    // Tenths of a percent, rounded half upward on the exact value: 1 of 16 is
    // 6.25 % and gives 6.3, where a binary float would say 6.2 for 0.15-ish
    // values such as 3 of 2000.
    const std::int64_t tenths = (static_cast<std::int64_t>(richtig) * 2000 + total) / (2 * total);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void teststoppen(Datenrec &d, QuizView &view, bool reset)
{
    if (reset) {
        view.clearBild();
        view.setFortschritt(0);
        view.setFortschrittRange(0, entryCount(d));
        view.setFrage({});
        view.setAntwort({});
        d.pos = -1;
        d.anzrichtig = 0;
        d.anzfalsch = 0;
        const std::string none(kKeineStatistik);
        view.setStatistik(none, none, none);
    }
    view.setQuizControlsEnabled(false);
    view.setQuizPanelShown(false);
}

void teststarten(Datenrec &d, QuizView &view, const Clock &clock)
{
    if (lastIndex(d) < 1) {
        view.information(std::string(kZuWenigEintraege));
        return;
    }
    Zufall zufall(clock());
    mischen(d.worte, zufall);
    view.setQuizControlsEnabled(true);
    view.setQuizPanelShown(true);
    testweiter(d, view);
}

void testweiter(Datenrec &d, QuizView &view)
{
    bool richtig = false;
    if (d.pos >= 0) {
        const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
        std::string_view expected;
        if (view.richtung1())
            expected = w.s1();
        if (view.richtung2())
            expected = w.s2();
        richtig = bewerten(view.antwort(), expected);
        if (richtig)
            ++d.anzrichtig;
        else
            ++d.anzfalsch;
    }
    view.setFortschritt(d.pos + 1);
    view.setStatistik(std::to_string(d.anzrichtig), std::to_string(d.anzfalsch),
                      leistungText(d.anzrichtig, d.anzfalsch));
    if (d.pos >= 0)
        view.showLoesung(richtig);
    if (d.pos >= lastIndex(d)) {
        view.information(std::string(kTestBeendet));
        teststoppen(d, view, false);
        return;
    }
    ++d.pos;
    const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
    if (view.nurBild())
        view.setFrage(std::string(kNurBild));
    else if (view.richtung1())
        view.setFrage(std::string(w.s2()));
    else if (view.richtung2())
        view.setFrage(std::string(w.s1()));
    view.showBild(d.pos);
    view.setAntwort({});
    view.focusAntwort();
}

} // namespace quiz
