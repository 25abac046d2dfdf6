#include "Quiz.h"

#include "Judging.h"

namespace quiz {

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
    testweiter(d, view, {});
}

void testweiter(Datenrec &d, QuizView &view, std::string_view antwort)
{
    bool richtig = false;
    if (d.pos >= 0) {
        const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
        std::string_view expected;
        if (view.richtung1())
            expected = w.s1;
        if (view.richtung2())
            expected = w.s2;
        richtig = bewerten(antwort, expected);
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
    // The question is in the language the user is not asked to type.
    const std::string &term = view.richtung1() ? w.s2 : w.s1;
    if (view.nurBild()) {
        // Asked by its picture; an entry whose picture cannot be shown is
        // asked by its term, so that every question can be answered.
        const bool shown = view.showBild(d.pos);
        view.setFrage(shown ? std::string(kNurBild) : term);
    } else {
        view.setFrage(term);
        view.showBild(d.pos);
    }
    view.setAntwort({});
    view.focusAntwort();
}

} // namespace quiz
