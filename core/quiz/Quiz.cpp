/*
 * Runs a vocabulary round as functions on a Round the caller owns, each returning just what the
 * screen has to change. Whatever starts a round goes through askInOrder once there is something to
 * ask: it stores the indexes in runde, and beginRound puts the first question. After that
 * testweiter judges the entry at pos, overrule may take a wrong verdict back, and askNext moves
 * schritt on until runde is used up. The starting functions do not reset schritt or the counters,
 * so teststoppen with reset has to come before them.
 */
#include "Quiz.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace quiz {

namespace {

Statistics statisticsOf(const Round &round)
{
    return {std::to_string(round.anzrichtig), std::to_string(round.anzfalsch),
            leistungText(round.anzrichtig, round.anzfalsch)};
}

int roundSize(const Round &round)
{
    return static_cast<int>(round.runde.size());
}

// Asks round.runde from its first entry on, with fresh mistakes.
QuizScreen beginRound(Round &round, const Wortliste &worte, const QuizSettings &settings)
{
    round.fehler.clear();
    // Relies on schritt being -1, so that askNext asks runde[0]; the gauge and statistics it
    // leaves empty are filled in below.
    QuizScreen screen = askNext(round, worte, settings);
    screen.gauge = Gauge{0, roundSize(round)};
    screen.statistics = statisticsOf(round);
    return screen;
}

// A round made before its entries were known starts from file order.
void fitOrder(Round &round, const Wortliste &worte)
{
    // An order of the right size is kept, as the next shuffle goes on from it.
    if (round.order.size() != worte.size())
        round.order = freshRound(static_cast<std::int32_t>(worte.size())).order;
}

// A tuple of references, so a comparison copies no member; it must not outlive w. Two entries that
// differ just in pic count as different.
auto fields(const wortrec &w)
{
    return std::tie(w.s1, w.s2, w.inf, w.pic);
}

} // namespace

std::string questionText(const Question &question, bool pictureShown)
{
    return question.byPicture && pictureShown ? std::string(kPictureOnly) : question.term;
}

Round freshRound(std::int32_t entries)
{
    Round round;
    // A negative count would turn into a huge size_t, so it is taken as 0.
    round.order.resize(static_cast<std::size_t>(std::max(entries, 0)));
    std::iota(round.order.begin(), round.order.end(), 0);
    return round;
}

// A dictionary may hold the same entry twice, and only as many of them are
// asked as were answered wrong. One pass over the entries, as a dictionary
// may be large and a round may have skipped many of them.
std::vector<std::int32_t> mistakesIn(const Round &round, const Wortliste &worte)
{
    // Pointers into round.fehler, which does not change while they are in use.
    std::vector<const wortrec *> wanted;
    wanted.reserve(round.fehler.size());
    for (const wortrec &mistake : round.fehler)
        wanted.push_back(&mistake);
    // Compares the entries pointed to, not the addresses, so that an entry of worte can be looked
    // up among the copies in fehler. Sorting and searching need the same ordering.
    const auto before = [](const wortrec *a, const wortrec *b) { return fields(*a) < fields(*b); };
    std::sort(wanted.begin(), wanted.end(), before);
    // For each run of equal mistakes, at its first place: how many of them
    // have been found.
    std::vector<std::size_t> found(wanted.size(), 0);
    std::vector<std::int32_t> indexes;
    for (const std::int32_t i : round.order) {
        const auto [first, last] =
            std::equal_range(wanted.begin(), wanted.end(), &worte[static_cast<std::size_t>(i)], before);
        if (first == last)
            continue;
        std::size_t &foundOfRun = found[static_cast<std::size_t>(first - wanted.begin())];
        // With an entry twice in fehler and three times in worte, the run has 2 places: the first
        // two indexes are taken while found goes from 0 to 2, and the third is passed over because
        // first + 2 equals last.
        if (first + static_cast<std::ptrdiff_t>(foundOfRun) < last) {
            ++foundOfRun;
            indexes.push_back(i);
        }
    }
    return indexes;
}

// Without reset, schritt, pos and the counters stay as they are. Even a reset leaves order and
// fehler alone, which the next shuffle and fehlerueben still need.
QuizScreen teststoppen(Round &round, const Wortliste &worte, bool reset)
{
    QuizScreen screen;
    if (reset) {
        round.pos = -1;
        round.schritt = -1;
        round.anzrichtig = 0;
        round.anzfalsch = 0;
        const std::string none(kNoStatistics);
        screen.cleared = true;
        screen.gauge = Gauge{0, static_cast<int>(worte.size())};
        screen.statistics = Statistics{none, none, none};
    }
    screen.running = false;
    return screen;
}

QuizScreen teststarten(Round &round, const Wortliste &worte, const QuizSettings &settings, std::uint32_t seed)
{
    if (worte.size() < 2) {
        QuizScreen screen;
        screen.information = std::string(kTooFewEntries);
        return screen;
    }
    // The returned reference is copied into the by-value parameter, so runde is a list of its own
    // and order keeps its indexes.
    return askInOrder(round, worte, settings, shuffleOrder(round, worte, seed));
}

const std::vector<std::int32_t> &shuffleOrder(Round &round, const Wortliste &worte, std::uint32_t seed)
{
    fitOrder(round, worte);
    Random random(seed);
    shuffleBySwaps(round.order, random);
    return round.order;
}

QuizScreen askInOrder(Round &round, const Wortliste &worte, const QuizSettings &settings,
                      std::vector<std::int32_t> entries)
{
    // Left before anything changes, so the last round's mistakes survive an empty list.
    if (entries.empty())
        return {};
    round.runde = std::move(entries);
    return beginRound(round, worte, settings);
}

QuizScreen fehlerueben(Round &round, const Wortliste &worte, const QuizSettings &settings, std::uint32_t seed)
{
    fitOrder(round, worte);
    // Has to be collected before the round begins, as beginRound empties fehler.
    std::vector<std::int32_t> mistakes = mistakesIn(round, worte);
    if (mistakes.empty()) {
        round.fehler.clear();
        return {};
    }
    return startRound(round, worte, settings, seed, std::move(mistakes));
}

QuizScreen startRound(Round &round, const Wortliste &worte, const QuizSettings &settings, std::uint32_t seed,
                      std::vector<std::int32_t> entries)
{
    Random random(seed);
    shuffleBySwaps(entries, random);
    return askInOrder(round, worte, settings, std::move(entries));
}

QuizScreen testweiter(Round &round, const Wortliste &worte, const QuizSettings &settings,
                      std::string_view antwort)
{
    QuizScreen screen;
    screen.running = true;
    // Before the first question pos is -1, which must not be used as an index.
    if (round.schritt >= 0) {
        const wortrec &w = worte[static_cast<std::size_t>(round.pos)];
        // The direction must be the one askNext asked with; otherwise the answer is compared with
        // the term that was on show.
        const bool typesS1 = settings.direction == dic::Direction::First;
        JudgedAnswer judged{
            round.pos, settings.direction, bewerten(antwort, typesS1 ? w.s1 : w.s2, settings.judging), {}};
        // Almost right counts as right here but is still kept as a mistake: one Right, one almost
        // right and one Wrong answer give anzrichtig 2, anzfalsch 1 and two entries in fehler.
        if (judged.judgement.verdict == Verdict::Wrong)
            ++round.anzfalsch;
        else
            ++round.anzrichtig;
        // An answer almost right is practised again too.
        if (judged.judgement.verdict != Verdict::Right)
            round.fehler.push_back(w);
        screen.judged = std::move(judged);
    }
    screen.gauge = Gauge{round.schritt + 1, roundSize(round)};
    screen.statistics = statisticsOf(round);
    return screen;
}

QuizScreen overrule(Round &round, const JudgedAnswer &judged)
{
    // The last entry of fehler is the one testweiter added for this answer, so this has to run at
    // most once per answer and before the next one is judged.
    if (judged.judgement.verdict == Verdict::Wrong && round.anzfalsch > 0 && !round.fehler.empty()) {
        ++round.anzrichtig;
        --round.anzfalsch;
        round.fehler.pop_back();
    }
    QuizScreen screen;
    screen.running = true;
    screen.statistics = statisticsOf(round);
    return screen;
}

QuizScreen askNext(Round &round, const Wortliste &worte, const QuizSettings &settings)
{
    // In a round of 3 the last question has schritt 2, and 2 + 1 >= 3 ends it; schritt and pos
    // then stay on that last entry.
    if (round.schritt + 1 >= roundSize(round)) {
        QuizScreen end = teststoppen(round, worte, false);
        end.information = std::string(kTestFinished);
        return end;
    }
    ++round.schritt;
    round.pos = round.runde[static_cast<std::size_t>(round.schritt)];
    const wortrec &w = worte[static_cast<std::size_t>(round.pos)];
    QuizScreen screen;
    screen.running = true;
    // The question is in the language the user is not asked to type.
    const bool typesS1 = settings.direction == dic::Direction::First;
    screen.question = Question{round.pos, typesS1 ? w.s2 : w.s1, settings.pictureOnly, {}};
    return screen;
}

} // namespace quiz
