#include "Quiz.h"
#include "Judging.h"
#include "Shuffle.h"

#include "CorePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

Wortliste numbered(int count)
{
    Wortliste worte;
    for (int i = 0; i < count; ++i)
        worte.push_back({"s1_" + std::to_string(i), "s2_" + std::to_string(i), "", ""});
    return worte;
}

// The original positions of the entries after shuffling.
std::vector<int> orderAfter(int count, std::uint32_t seed)
{
    Wortliste worte = numbered(count);
    quiz::Random random(seed);
    quiz::shuffleBySwaps(worte, random);
    std::vector<int> order;
    for (const wortrec &w : worte)
        order.push_back(std::stoi(std::string(w.s1.substr(3))));
    return order;
}

TEST(Random, LinearCongruentialDraws)
{
    // seed 0 -> 1 -> 134775814 -> 3698175007; a draw is (seed * n) >> 32.
    quiz::Random z(0);
    EXPECT_EQ(z.below(100), 0u);
    EXPECT_EQ(z.below(1000), 31u);  // 134775814 * 1000 >> 32
    EXPECT_EQ(z.below(1000), 861u); // 3698175007 * 1000 >> 32
    EXPECT_EQ(z.seed(), 3698175007u);
}

TEST(ShuffleBySwaps, FixedSeedGivesKnownOrder)
{
    // Seed 12345, five entries: the draws (i, j) are (0,2) (3,1) (2,0) (0,4)
    // (4,1), no pair drawn equal; swapping them in turn gives 4 0 2 1 3.
    EXPECT_EQ(orderAfter(5, 12345), (std::vector<int>{4, 0, 2, 1, 3}));
    // Seed 0, four entries: (0,0) is drawn first and drawn again.
    EXPECT_EQ(orderAfter(4, 0), (std::vector<int>{3, 2, 1, 0}));
}

TEST(ShuffleBySwaps, TwoEntriesKeepTheirOrderThreeNeverDo)
{
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        const std::uint32_t s = seed * 2654435761u; // spread over the whole range
        ASSERT_EQ(orderAfter(2, s), (std::vector<int>{0, 1})) << s;
        const std::vector<int> three = orderAfter(3, s);
        int inPlace = 0;
        for (int i = 0; i < 3; ++i)
            inPlace += three[static_cast<std::size_t>(i)] == i;
        ASSERT_EQ(inPlace, 1) << s << ": three swaps leave exactly one pair exchanged";
    }
}

TEST(Leistung, RoundsDecimalHalvesUpward)
{
    struct Case
    {
        int richtig, falsch;
        const char *text;
    };
    const Case cases[] = {
        {1, 15, "6.3"},  {5, 11, "31.3"}, {3, 1997, "0.2"}, {2, 1, "66.7"},     {1, 2, "33.3"},
        {1, 0, "100.0"}, {0, 1, "0.0"},   {0, 0, "--"},     {1999, 1, "100.0"}, {7, 9993, "0.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.richtig) + " of " + std::to_string(c.richtig + c.falsch));
        EXPECT_EQ(quiz::leistungText(c.richtig, c.falsch), c.text);
    }
}

// What the main window shows of the quiz, as plain values, folded from the
// screens the quiz returns, with a log of the pictures, solutions and
// information boxes in the order the window shows them.
// The entries of a dictionary and the round asked of them.
struct Asked : quiz::Round
{
    Wortliste worte;
};

Wortliste permuted(const Wortliste &worte, const std::vector<std::int32_t> &indexes)
{
    Wortliste entries;
    for (const std::int32_t i : indexes)
        entries.push_back(worte[static_cast<std::size_t>(i)]);
    return entries;
}

// The entries in the order the round asks them.
Wortliste inRoundOrder(const Asked &d)
{
    return permuted(d.worte, d.runde);
}

// The entries in the order the last round of all of them left.
Wortliste orderOfAll(const Asked &d)
{
    return permuted(d.worte, d.order);
}

struct Shown
{
    quiz::QuizSettings settings;
    std::string antwortText = "stale";
    std::string frage = "stale";
    bool running = true;
    int minimum = -1, maximum = -1, progress = -1;
    std::string gc, sc, leistung;
    std::vector<std::string> log;
    // Entries whose picture name is not empty show a picture, unless listed
    // as not showable.
    const Wortliste *worte = nullptr;
    std::vector<std::int32_t> notShowable;
    // Each solution is answered by the next of `overrule` ("Ich hatte
    // recht" when true), by ok when there is none.
    std::deque<bool> overrule;
    // The last answer judged.
    std::optional<quiz::JudgedAnswer> judged;

    bool pictureShown(std::int32_t index)
    {
        log.push_back("bild " + std::to_string(index));
        const bool named = worte == nullptr || !(*worte)[static_cast<std::size_t>(index)].pic.empty();
        return named && std::find(notShowable.begin(), notShowable.end(), index) == notShowable.end();
    }

    void show(const quiz::QuizScreen &screen)
    {
        if (screen.information)
            log.push_back(*screen.information);
        if (screen.cleared) {
            log.push_back("clearBild");
            frage.clear();
            antwortText.clear();
        }
        if (screen.gauge) {
            minimum = 0; // as the window sets it
            maximum = screen.gauge->maximum;
            progress = screen.gauge->progress;
        }
        if (screen.statistics) {
            gc = screen.statistics->gc;
            sc = screen.statistics->sc;
            leistung = screen.statistics->leistung;
        }
        running = screen.running;
        if (screen.question) {
            frage = quiz::questionText(*screen.question, pictureShown(screen.question->entry));
            antwortText.clear();
        }
    }

    // The answer as the main window takes it: judged, its solution shown and
    // perhaps overruled, then the next question.
    void answer(Asked &d, std::string_view text)
    {
        const quiz::QuizScreen judging = quiz::testweiter(d, d.worte, settings, text);
        show(judging);
        judged = judging.judged;
        if (judged) {
            const quiz::Verdict verdict = judged->judgement.verdict;
            log.push_back(verdict == quiz::Verdict::Right   ? "richtig"
                          : verdict == quiz::Verdict::Wrong ? "falsch"
                                                            : "fast richtig");
            const bool overruled = !overrule.empty() && overrule.front();
            if (!overrule.empty())
                overrule.pop_front();
            if (overruled)
                show(quiz::overrule(d, *judged));
        }
        show(quiz::askNext(d, d.worte, settings));
    }

    std::string statistics() const { return gc + " " + sc + " " + leistung; }
};

class QuizRun : public ::testing::Test
{
  protected:
    Asked d;
    Shown view;
    static constexpr std::uint32_t seed = 12345u;

    void stop() { view.show(quiz::teststoppen(d, d.worte, true)); }
    void start()
    {
        stop();
        view.show(quiz::teststarten(d, d.worte, view.settings, seed));
    }
    void practiseMistakes() { view.show(quiz::fehlerueben(d, d.worte, view.settings, seed)); }
};

TEST_F(QuizRun, CompleteQuizInBothDirections)
{
    const Wortliste dictionary = {{"Haus", "house", "", ""},
                                  {"aufwiedersehen", "goodbye", "", ""},
                                  {"Baum", "tree", "", ""},
                                  {"Gebäude", "building", "", ""},
                                  {"Straße", "street", "", ""}};
    for (const bool direction1 : {true, false}) {
        SCOPED_TRACE(direction1 ? "typing language 1" : "typing language 2");
        // Answers by question: right, partly right (six letters of a longer
        // term), wrong, empty, right with other case and blanks.
        const std::map<std::string, std::string> answers =
            direction1 ? std::map<std::string, std::string>{{"house", "haus"},
                                                            {"goodbye", "wieder"},
                                                            {"tree", "Bäume"},
                                                            {"building", ""},
                                                            {"street", " STRAßE "}}
                       : std::map<std::string, std::string>{{"Haus", "HOUSE"},
                                                            {"aufwiedersehen", "goodby"},
                                                            {"Baum", "three"},
                                                            {"Gebäude", ""},
                                                            {"Straße", " street "}};
        const std::map<std::string, bool> right = {
            {"house", true},    {"goodbye", true}, {"tree", false},          {"building", false},
            {"street", true},   {"Haus", true},    {"aufwiedersehen", true}, {"Baum", false},
            {"Gebäude", false}, {"Straße", true}};
        d = Asked{};
        d.worte = dictionary;
        view = Shown{};
        view.settings.direction = direction1 ? dic::Direction::First : dic::Direction::Second;
        start();

        // Asked in an order shuffled with the clock's seed, exactly as
        // shuffleBySwaps does it; the entries stay in file order.
        Wortliste expectedOrder = dictionary;
        quiz::Random random(seed);
        quiz::shuffleBySwaps(expectedOrder, random);
        EXPECT_EQ(inRoundOrder(d), expectedOrder);
        EXPECT_EQ(d.worte, dictionary);

        EXPECT_TRUE(view.running);
        EXPECT_EQ(view.minimum, 0);
        EXPECT_EQ(view.maximum, 5);
        EXPECT_EQ(view.statistics(), "0 0 --");
        int richtig = 0, falsch = 0;
        for (int asked = 0; asked < 5; ++asked) {
            SCOPED_TRACE(asked);
            const wortrec &w = expectedOrder[static_cast<std::size_t>(asked)];
            const std::string question(direction1 ? w.s2 : w.s1);
            ASSERT_EQ(d.pos, d.runde[static_cast<std::size_t>(asked)]);
            EXPECT_EQ(view.frage, question);
            EXPECT_EQ(view.antwortText, "");
            EXPECT_EQ(view.progress, asked);
            EXPECT_EQ(view.log.back(), "bild " + std::to_string(d.pos));

            view.log.clear();
            view.answer(d, answers.at(question));
            (right.at(question) ? richtig : falsch) += 1;
            EXPECT_EQ(view.log.front(), right.at(question) ? "richtig" : "falsch");
            EXPECT_EQ(view.statistics(), std::to_string(richtig) + " " + std::to_string(falsch) + " " +
                                             quiz::leistungText(richtig, falsch));
            EXPECT_EQ(view.progress, asked + 1);
        }
        // The last solution comes first, then the end.
        EXPECT_EQ(view.log, (std::vector<std::string>{
                                right.at(std::string(direction1 ? expectedOrder[4].s2 : expectedOrder[4].s1))
                                    ? "richtig"
                                    : "falsch",
                                "Test beendet!"}));
        EXPECT_EQ(view.statistics(), "3 2 60.0");
        EXPECT_FALSE(view.running);
        EXPECT_EQ(d.pos, d.runde[4]);
        EXPECT_EQ(d.anzrichtig, 3);
        EXPECT_EQ(d.anzfalsch, 2);

        stop();
        EXPECT_EQ(view.statistics(), "- - - - - -");
        EXPECT_EQ(d.pos, -1);
        EXPECT_EQ(d.anzrichtig + d.anzfalsch, 0);
        EXPECT_EQ(view.frage + view.antwortText, "");
        EXPECT_EQ(view.progress, 0);
        EXPECT_EQ(view.log.back(), "clearBild");
    }
}

TEST_F(QuizRun, PictureOnlyQuestion)
{
    d.worte = {{"Haus", "house", "", "haus.jpg"}, {"Baum", "tree", "", "baum.jpg"}};
    view.settings.pictureOnly = true;
    start();
    EXPECT_EQ(view.frage, "(siehe Bild)");
    EXPECT_EQ(view.log.back(), "bild 0");
    view.answer(d, d.worte[0].s1);
    EXPECT_EQ(view.frage, "(siehe Bild)");
    EXPECT_EQ(view.statistics(), "1 0 100.0");
}

// In a quiz by picture an entry whose picture cannot be shown (no picture
// name, or a file that is missing or damaged) is asked by its term, as
// without the picture-only box.
TEST_F(QuizRun, PictureOnlyQuestion_WithoutAShownPictureAsksTheTerm)
{
    for (const bool direction1 : {true, false}) {
        SCOPED_TRACE(direction1);
        d.worte = {
            {"Haus", "house", "", "haus.jpg"}, {"Baum", "tree", "", ""}, {"Tür", "door", "", "fehlt.jpg"}};
        view.worte = &d.worte;
        view.notShowable = {2};
        view.settings.pictureOnly = true;
        view.settings.direction = direction1 ? dic::Direction::First : dic::Direction::Second;
        // Three entries are never asked in their order: the test follows the
        // order the quiz made.
        start();
        for (int asked = 0; asked < 3; ++asked) {
            const wortrec &w = d.worte[static_cast<std::size_t>(d.pos)];
            const std::string term = direction1 ? w.s2 : w.s1;
            const bool shown = !w.pic.empty() && w.pic != "fehlt.jpg";
            EXPECT_EQ(view.frage, shown ? "(siehe Bild)" : term) << w.s1;
            view.answer(d, "x");
        }
    }
}

TEST_F(QuizRun, FewerThanTwoEntriesOnlyInforms)
{
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        d.worte = numbered(count);
        view = Shown{};
        start();
        EXPECT_EQ(view.log.back(), quiz::kTooFewEntries);
        EXPECT_FALSE(view.running);
        EXPECT_EQ(view.statistics(), "- - - - - -");
        EXPECT_EQ(d.pos, -1);
        EXPECT_EQ(d.worte, numbered(count));
    }
}

} // namespace

namespace {

// The term the user types for each question, by direction 1.
std::string termAsked(const Asked &d)
{
    return d.worte[static_cast<std::size_t>(d.pos)].s1;
}

// Answers every question of the round: wrongly where `wrong` names the
// term, rightly otherwise; returns the terms asked, in their order.
std::vector<std::string> answerRound(Asked &d, Shown &view, const std::vector<std::string> &wrong)
{
    std::vector<std::string> asked;
    while (view.running) {
        const std::string term = termAsked(d);
        asked.push_back(term);
        const bool answerWrong = std::find(wrong.begin(), wrong.end(), term) != wrong.end();
        view.answer(d, answerWrong ? "falsch" : term);
    }
    return asked;
}

std::vector<std::string> sorted(std::vector<std::string> terms)
{
    std::sort(terms.begin(), terms.end());
    return terms;
}

} // namespace

// A round of the mistakes asks exactly the entries answered wrong in the
// last round, with fresh statistics and gauge; its own mistakes are the next
// such round, down to a round of one. worte and the order of the last round
// of all entries stay as they are.
TEST_F(QuizRun, MistakeRound_AsksExactlyTheLastRoundsMistakesAndLeavesWorteAlone)
{
    d.worte = {{"Haus", "house", "", ""}, {"Baum", "tree", "", ""}, {"Tür", "door", "", ""}};
    const Wortliste inFileOrder = d.worte;
    start();
    const Wortliste shuffled = inRoundOrder(d);
    EXPECT_EQ(sorted(answerRound(d, view, {"Haus", "Tür"})),
              (std::vector<std::string>{"Baum", "Haus", "Tür"}));
    EXPECT_EQ(view.statistics(), "1 2 33.3");

    stop();
    practiseMistakes();
    EXPECT_TRUE(view.running);
    EXPECT_EQ(view.minimum, 0);
    EXPECT_EQ(view.maximum, 2);
    EXPECT_EQ(view.progress, 0);
    EXPECT_EQ(view.statistics(), "0 0 --");
    EXPECT_EQ(sorted(answerRound(d, view, {"Tür"})), (std::vector<std::string>{"Haus", "Tür"}));
    EXPECT_EQ(view.log.back(), "Test beendet!");
    EXPECT_EQ(view.statistics(), "1 1 50.0");
    EXPECT_EQ(view.progress, 2);
    EXPECT_EQ(d.worte, inFileOrder);
    EXPECT_EQ(orderOfAll(d), shuffled);

    stop();
    practiseMistakes();
    EXPECT_EQ(view.maximum, 1);
    EXPECT_EQ(answerRound(d, view, {}), std::vector<std::string>{"Tür"});
    EXPECT_EQ(view.statistics(), "1 0 100.0");
    EXPECT_EQ(view.log.back(), "Test beendet!");
    EXPECT_TRUE(d.fehler.empty());
    EXPECT_EQ(d.worte, inFileOrder);
    EXPECT_EQ(orderOfAll(d), shuffled);
}

// The mistakes' indexes, in the order the last round of all entries left
// them, are shuffled by shuffleBySwaps with the clock's seed, as teststarten
// shuffles that order; pos is the index asked.
TEST_F(QuizRun, MistakeRound_IsShuffledAsTeststartenShuffles)
{
    d.worte = numbered(8);
    start();
    std::vector<std::string> wrong;
    std::vector<std::int32_t> expected;
    for (std::size_t step = 0; step < 8; ++step) {
        if (step % 4 != 0) {
            const std::int32_t entry = d.order[step];
            wrong.push_back(d.worte[static_cast<std::size_t>(entry)].s1);
            expected.push_back(entry);
        }
    }
    answerRound(d, view, wrong);
    stop();
    practiseMistakes();
    quiz::Random random(seed);
    quiz::shuffleBySwaps(expected, random);
    EXPECT_EQ(d.runde, expected);
    for (std::size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(d.pos, expected[step]);
        EXPECT_EQ(view.frage, d.worte[static_cast<std::size_t>(d.pos)].s2);
        EXPECT_EQ(view.log.back(), "bild " + std::to_string(d.pos));
        EXPECT_EQ(view.progress, static_cast<int>(step));
        view.answer(d, termAsked(d));
    }
    EXPECT_EQ(view.statistics(), "6 0 100.0");
}

// The mistakes are found in worte by what they hold: an entry held twice is
// asked as often as it was answered wrong, and one no longer held is not.
TEST_F(QuizRun, MistakeRound_FindsEachMistakeOnceByItsFields)
{
    const wortrec a{"Haus", "house", "", ""};
    const wortrec b{"Baum", "tree", "", ""};
    const wortrec gone{"Tür", "door", "", ""};
    struct Case
    {
        const char *name;
        std::vector<wortrec> fehler;
        std::vector<std::int32_t> asked; // sorted
    };
    const Case cases[] = {
        {"one of two alike", {a}, {0}},
        {"both alike", {a, a}, {0, 2}},
        {"one no longer held", {gone, b}, {1}},
        {"another field differs", {{"Haus", "house", "Gebäude", ""}, a}, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d = Asked{};
        d.worte = {a, b, a};
        view = Shown{};
        d.fehler = c.fehler;
        stop();
        practiseMistakes();
        std::vector<std::int32_t> asked = d.runde;
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(d.worte, (Wortliste{a, b, a}));
    }
}

TEST_F(QuizRun, MistakeRound_WithNoneOfTheMistakesLeftDoesNothing)
{
    d.worte = numbered(3);
    d.fehler = {{"weg", "gone", "", ""}};
    stop();
    view.log.clear();
    practiseMistakes();
    EXPECT_FALSE(view.running);
    EXPECT_TRUE(view.log.empty());
    EXPECT_TRUE(d.fehler.empty());
    EXPECT_EQ(d.pos, -1);
}

// "Ich hatte recht" turns a wrong answer into a right one, in the counters,
// the statistics shown and the mistakes; a right answer it cannot change.
TEST_F(QuizRun, IchHatteRecht_CountsAWrongAnswerRightAfterAll)
{
    d.worte = numbered(3);
    start();
    view.overrule = {false, true, true};
    view.answer(d, "falsch");
    EXPECT_EQ(view.statistics(), "0 1 0.0");
    view.log.clear();
    view.answer(d, "falsch");
    EXPECT_EQ(view.log.front(), "falsch");
    EXPECT_EQ(view.statistics(), "1 1 50.0");
    view.answer(d, termAsked(d));
    EXPECT_EQ(view.statistics(), "2 1 66.7");
    EXPECT_EQ(d.anzrichtig, 2);
    EXPECT_EQ(d.anzfalsch, 1);
    EXPECT_EQ(view.log.back(), "Test beendet!");
    ASSERT_EQ(d.fehler.size(), 1u);
    EXPECT_EQ(d.fehler[0], d.worte[static_cast<std::size_t>(d.runde[0])]);
}

// An answer one typo from the term counts as right, shows as almost right,
// and is practised in the next round of the mistakes; without the option it
// is wrong. It cannot be overruled: it is right already.
TEST_F(QuizRun, AlmostRight_CountsRightAndIsPractisedAgain)
{
    for (const bool forgive : {true, false}) {
        SCOPED_TRACE(forgive);
        d = Asked{};
        d.worte = {{"Tisch", "table", "", ""}, {"Fenster", "window", "", ""}}; // asked in this order
        view = Shown{};
        view.settings.judging.forgiveTypos = forgive;
        start();
        if (forgive)
            view.overrule = {true};
        view.log.clear();
        view.answer(d, "Tsich");
        EXPECT_EQ(view.log.front(), forgive ? "fast richtig" : "falsch");
        // Judged once: the places to mark come with the verdict, in the term typed.
        ASSERT_TRUE(view.judged.has_value());
        EXPECT_EQ(view.judged->entry, 0);
        EXPECT_EQ(view.judged->direction, dic::Direction::First);
        EXPECT_EQ(view.judged->judgement.places,
                  (forgive ? std::vector<std::size_t>{1, 2} : std::vector<std::size_t>{}));
        EXPECT_EQ(view.statistics(), forgive ? "1 0 100.0" : "0 1 0.0");
        view.answer(d, "Fenster");
        ASSERT_EQ(d.fehler.size(), 1u);
        EXPECT_EQ(d.fehler[0].s1, "Tisch");
    }
}

// The judgement the solution window gets names the entry and the term the
// user typed, s2 in direction 2, with the places in that term.
TEST_F(QuizRun, JudgedAnswer_NamesTheEntryAndTheTermTyped)
{
    d.worte = {{"Tisch", "table", "", ""}, {"Fenster", "window", "", ""}}; // asked in this order
    view.settings.direction = dic::Direction::Second;
    view.settings.judging.forgiveTypos = true;
    start();
    EXPECT_EQ(view.frage, "Tisch");
    view.answer(d, "tabel");
    ASSERT_TRUE(view.judged.has_value());
    EXPECT_EQ(*view.judged,
              (quiz::JudgedAnswer{0, dic::Direction::Second, {quiz::Verdict::AlmostRight, {3, 4}}, {}}));
    EXPECT_EQ(view.frage, "Fenster");
}
