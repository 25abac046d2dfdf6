#include "Quiz.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace quiz {

namespace {

Statistics statisticsOf(const Datenrec &d)
{
    return {std::to_string(d.anzrichtig), std::to_string(d.anzfalsch),
            leistungText(d.anzrichtig, d.anzfalsch)};
}

int roundSize(const Datenrec &d)
{
    return static_cast<int>(d.runde.size());
}

// Asks the round in d.runde from its first entry on, with fresh mistakes.
QuizScreen beginRound(Datenrec &d, const QuizSettings &settings)
{
    d.fehler.clear();
    QuizScreen screen = askNext(d, settings);
    screen.gauge = Gauge{0, roundSize(d)};
    screen.statistics = statisticsOf(d);
    return screen;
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

std::string questionText(const Question &question, bool pictureShown)
{
    return question.byPicture && pictureShown ? std::string(kPictureOnly) : question.term;
}

QuizScreen teststoppen(Datenrec &d, bool reset)
{
    QuizScreen screen;
    if (reset) {
        d.pos = -1;
        d.schritt = -1;
        d.anzrichtig = 0;
        d.anzfalsch = 0;
        const std::string none(kNoStatistics);
        screen.cleared = true;
        screen.gauge = Gauge{0, entryCount(d)};
        screen.statistics = Statistics{none, none, none};
    }
    screen.running = false;
    return screen;
}

QuizScreen teststarten(Datenrec &d, const QuizSettings &settings, std::uint32_t seed)
{
    if (lastIndex(d) < 1) {
        QuizScreen screen;
        screen.information = std::string(kTooFewEntries);
        return screen;
    }
    Random random(seed);
    shuffleBySwaps(d.worte, random);
    d.runde.resize(d.worte.size());
    std::iota(d.runde.begin(), d.runde.end(), 0);
    return beginRound(d, settings);
}

QuizScreen fehlerueben(Datenrec &d, const QuizSettings &settings, std::uint32_t seed)
{
    d.runde = indexesOf(d.fehler, d.worte);
    if (d.runde.empty()) {
        d.fehler.clear();
        return {};
    }
    Random random(seed);
    shuffleBySwaps(d.runde, random);
    return beginRound(d, settings);
}

QuizScreen startRound(Datenrec &d, const QuizSettings &settings, std::uint32_t seed,
                      std::vector<std::int32_t> entries)
{
    if (entries.empty())
        return {};
    d.runde = std::move(entries);
    Random random(seed);
    shuffleBySwaps(d.runde, random);
    return beginRound(d, settings);
}

QuizScreen testweiter(Datenrec &d, const QuizSettings &settings, std::string_view antwort)
{
    QuizScreen screen;
    screen.running = true;
    if (d.schritt >= 0) {
        const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
        JudgedAnswer judged{d.pos, settings.direction1,
                            bewerten(antwort, settings.direction1 ? w.s1 : w.s2, settings.judging)};
        if (judged.judgement.verdict == Verdict::Wrong)
            ++d.anzfalsch;
        else
            ++d.anzrichtig;
        // An answer almost right is practised again too.
        if (judged.judgement.verdict != Verdict::Right)
            d.fehler.push_back(w);
        screen.judged = std::move(judged);
    }
    screen.gauge = Gauge{d.schritt + 1, roundSize(d)};
    screen.statistics = statisticsOf(d);
    return screen;
}

QuizScreen overrule(Datenrec &d, const JudgedAnswer &judged)
{
    if (judged.judgement.verdict == Verdict::Wrong && d.anzfalsch > 0 && !d.fehler.empty()) {
        ++d.anzrichtig;
        --d.anzfalsch;
        d.fehler.pop_back();
    }
    QuizScreen screen;
    screen.running = true;
    screen.statistics = statisticsOf(d);
    return screen;
}

QuizScreen askNext(Datenrec &d, const QuizSettings &settings)
{
    if (d.schritt + 1 >= roundSize(d)) {
        QuizScreen end = teststoppen(d, false);
        end.information = std::string(kTestFinished);
        return end;
    }
    ++d.schritt;
    d.pos = d.runde[static_cast<std::size_t>(d.schritt)];
    const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
    QuizScreen screen;
    screen.running = true;
    // The question is in the language the user is not asked to type.
    screen.question = Question{d.pos, settings.direction1 ? w.s2 : w.s1, settings.pictureOnly};
    return screen;
}

} // namespace quiz
