#include "Quiz.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

namespace quiz {

namespace {

void showStatistik(const Datenrec &d, QuizView &view)
{
    view.setStatistik(std::to_string(d.anzrichtig), std::to_string(d.anzfalsch),
                      leistungText(d.anzrichtig, d.anzfalsch));
}

// Asks the round in d.runde from its first entry on, with fresh mistakes.
void beginRound(Datenrec &d, QuizView &view)
{
    d.fehler.clear();
    view.setFortschrittRange(0, static_cast<int>(d.runde.size()));
    view.setQuizControlsEnabled(true);
    view.setQuizPanelShown(true);
    testweiter(d, view, {});
}

auto fields(const wortrec &w)
{
    return std::tie(w.s1, w.s2, w.inf, w.pic);
}

// The indexes in worte of the mistakes, in the order of worte, each mistake
// found once: a dictionary may hold the same entry twice, and only as many
// of them are asked as were answered wrong. One pass over worte, as a
// dictionary may be large and a round may have skipped many entries.
std::vector<std::int32_t> indexesOf(const std::vector<wortrec> &fehler, const Wortliste &worte)
{
    std::vector<const wortrec *> wanted;
    wanted.reserve(fehler.size());
    for (const wortrec &mistake : fehler)
        wanted.push_back(&mistake);
    const auto before = [](const wortrec *a, const wortrec *b) { return fields(*a) < fields(*b); };
    std::sort(wanted.begin(), wanted.end(), before);
    // For each run of equal mistakes, at its first place: how many of them
    // have been found.
    std::vector<std::size_t> found(wanted.size(), 0);
    std::vector<std::int32_t> indexes;
    for (std::size_t i = 0; i < worte.size(); ++i) {
        const auto [first, last] = std::equal_range(wanted.begin(), wanted.end(), &worte[i], before);
        if (first == last)
            continue;
        std::size_t &foundOfRun = found[static_cast<std::size_t>(first - wanted.begin())];
        if (first + static_cast<std::ptrdiff_t>(foundOfRun) < last) {
            ++foundOfRun;
            indexes.push_back(static_cast<std::int32_t>(i));
        }
    }
    return indexes;
}

} // namespace

void teststoppen(Datenrec &d, QuizView &view, bool reset)
{
    if (reset) {
        view.clearBild();
        view.setFortschritt(0);
        view.setFortschrittRange(0, entryCount(d));
        view.setFrage({});
        view.setAntwort({});
        d.pos = -1;
        d.schritt = -1;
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
    d.runde.resize(d.worte.size());
    std::iota(d.runde.begin(), d.runde.end(), 0);
    beginRound(d, view);
}

void fehlerueben(Datenrec &d, QuizView &view, const Clock &clock)
{
    d.runde = indexesOf(d.fehler, d.worte);
    if (d.runde.empty()) {
        d.fehler.clear();
        return;
    }
    Zufall zufall(clock());
    mischen(d.runde, zufall);
    beginRound(d, view);
}

void rundeStarten(Datenrec &d, QuizView &view, const Clock &clock, std::vector<std::int32_t> eintraege)
{
    if (eintraege.empty())
        return;
    d.runde = std::move(eintraege);
    Zufall zufall(clock());
    mischen(d.runde, zufall);
    beginRound(d, view);
}

void testweiter(Datenrec &d, QuizView &view, std::string_view antwort)
{
    const bool asked = d.schritt >= 0;
    Verdict verdict = Verdict::Wrong;
    if (asked) {
        const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
        std::string_view expected;
        if (view.richtung1())
            expected = w.s1;
        if (view.richtung2())
            expected = w.s2;
        verdict = bewerten(antwort, expected, view.judgingOptions());
        if (verdict == Verdict::Wrong)
            ++d.anzfalsch;
        else
            ++d.anzrichtig;
        // An answer almost right is practised again too.
        if (verdict != Verdict::Right)
            d.fehler.push_back(w);
    }
    view.setFortschritt(d.schritt + 1);
    showStatistik(d, view);
    if (asked && view.showLoesung(verdict) && verdict == Verdict::Wrong) {
        // "Ich hatte recht": the answer counts as right after all.
        ++d.anzrichtig;
        --d.anzfalsch;
        d.fehler.pop_back();
        showStatistik(d, view);
    }
    if (d.schritt + 1 >= static_cast<std::int32_t>(d.runde.size())) {
        view.information(std::string(kTestBeendet));
        teststoppen(d, view, false);
        return;
    }
    ++d.schritt;
    d.pos = d.runde[static_cast<std::size_t>(d.schritt)];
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
