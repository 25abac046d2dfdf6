#include "LearningSession.h"

#include "JournalFile.h"
#include "JournalLine.h"
#include "TempFolder.h"
#include "Text.h"
#include "journal/BerlinTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kFile = "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n"
                          "Haus\thouse\tGebäude\t\t\r\n"
                          "Baum\ttree\t\t\t\r\n"
                          "Tür\tdoor\t\t\t\r\n"
                          "Katze\tcat\t\t\t\r\n";

// 2026-12-17 20:00 in Berlin.
constexpr journal::Instant kEvening = 1'797'534'000;

// A program folder with one dictionary and a session on it, at a fixed time.
class SessionTest : public BerlinTime
{
  protected:
    void SetUp() override
    {
        BerlinTime::SetUp();
        folder.write("a.dic", kFile);
        session.emplace(folder.folder(), journal::fixedClock(kEvening));
        ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    }

    quiz::QuizSettings settings(dic::Direction direction = dic::Direction::First) const
    {
        quiz::QuizSettings s;
        s.direction = direction;
        return s;
    }

    // The term the user types for the question asked.
    std::string termAsked(dic::Direction direction = dic::Direction::First) const
    {
        const wortrec &w = session->dictionary().worte[static_cast<std::size_t>(session->askedEntry())];
        return direction == dic::Direction::First ? w.s1 : w.s2;
    }

    // Answers the question asked, its verdict final as given, and asks the next.
    quiz::QuizScreen answer(const std::string &typed, bool overruled = false)
    {
        const quiz::QuizScreen judging = session->answer(settings(), typed);
        EXPECT_TRUE(judging.judged.has_value());
        if (judging.judged)
            session->settle(*judging.judged, overruled);
        return session->askNext(settings());
    }

    TempFolder folder;
    std::optional<session::LearningSession> session;
};

// The final verdict turns into the counters, the mistakes to practise and
// the journal's result: "Ich hatte recht" makes a wrong answer right and no
// mistake; an answer almost right counts right and is practised again.
TEST_F(SessionTest, Verdict_CountsPractisesAndRecordsTheFinalResult)
{
    struct Case
    {
        const char *name;
        quiz::Verdict verdict;
        bool overruled;
        journal::Result result;
        const char *statistics; // right, wrong
        bool mistake;
    };
    const Case cases[] = {
        {"right", quiz::Verdict::Right, false, journal::Result::Right, "1 0", false},
        {"right, overruled", quiz::Verdict::Right, true, journal::Result::Right, "1 0", false},
        {"almost right", quiz::Verdict::AlmostRight, false, journal::Result::AlmostRight, "1 0", true},
        {"almost right, overruled", quiz::Verdict::AlmostRight, true, journal::Result::AlmostRight, "1 0",
         true},
        {"wrong", quiz::Verdict::Wrong, false, journal::Result::Wrong, "0 1", true},
        {"wrong, overruled", quiz::Verdict::Wrong, true, journal::Result::Right, "1 0", false},
    };
    // Terms long enough for a typo to be forgiven.
    folder.write("lang.dic",
                 "[Deutsch]\t[Englisch]\t[]\t\r\n\r\nGebäude\tbuilding\t\t\r\nFenster\twindow\t\t\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(session::journalResult(c.verdict, c.overruled), c.result);

        std::filesystem::remove(folder.path("lang.lernstand"));
        session::LearningSession fresh(folder.folder(), journal::fixedClock(kEvening));
        ASSERT_EQ(fresh.load("lang.dic").result, dic::LoadResult::Loaded);
        quiz::QuizSettings s = settings();
        s.judging.forgiveTypos = true;
        fresh.start(s, 7, false);
        const wortrec asked = fresh.dictionary().worte[static_cast<std::size_t>(fresh.askedEntry())];
        std::string typed = c.verdict == quiz::Verdict::Wrong ? "xyz" : asked.s1;
        if (c.verdict == quiz::Verdict::AlmostRight)
            std::swap(typed[1], typed[2]);
        const quiz::QuizScreen judging = fresh.answer(s, typed);
        ASSERT_TRUE(judging.judged.has_value());
        ASSERT_EQ(judging.judged->judgement.verdict, c.verdict);
        const quiz::QuizScreen settled = fresh.settle(*judging.judged, c.overruled);
        const quiz::Statistics &shown = settled.statistics ? *settled.statistics : *judging.statistics;
        EXPECT_EQ(shown.gc + " " + shown.sc, c.statistics);
        fresh.stop(true);
        EXPECT_EQ(fresh.hasMistakes(), c.mistake);
        const std::string journal = folder.read("lang.lernstand");
        EXPECT_NE(journal.find("\t1\t" + std::string(journal::resultText(c.result)) + "\t" + asked.s1 + "\t" +
                               asked.s2 + "\n"),
                  std::string::npos)
            << journal;
    }
}

// A round orders indexes: the dictionary stays in file order, every entry
// is asked once, and the next round's shuffle starts where this one's left.
TEST_F(SessionTest, Round_LeavesTheDictionaryInFileOrderAndContinuesTheShuffle)
{
    const Wortliste inFileOrder = session->dictionary().worte;
    std::vector<std::string> firstRound;
    quiz::QuizScreen screen = session->start(settings(), 12345, false);
    while (screen.question) {
        firstRound.push_back(termAsked());
        screen = answer(termAsked());
    }
    ASSERT_EQ(screen.information, std::string(quiz::kTestFinished));
    EXPECT_EQ(session->dictionary().worte, inFileOrder);
    EXPECT_EQ(std::set<std::string>(firstRound.begin(), firstRound.end()).size(), 4u);

    // Shuffling the entries themselves twice with the same seeds asks the
    // same sequence, as the rounds did before they ordered indexes.
    Wortliste shuffled = inFileOrder;
    for (const std::uint32_t seed : {12345u, 999u}) {
        quiz::Random random(seed);
        quiz::shuffleBySwaps(shuffled, random);
    }
    session->stop(true);
    screen = session->start(settings(), 999, false);
    for (const wortrec &expected : shuffled) {
        ASSERT_TRUE(screen.question.has_value());
        EXPECT_EQ(termAsked(), expected.s1);
        screen = answer(termAsked());
    }

    // Loading again starts from file order.
    ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    Wortliste once = inFileOrder;
    quiz::Random random(999);
    quiz::shuffleBySwaps(once, random);
    screen = session->start(settings(), 999, false);
    EXPECT_EQ(termAsked(), once.front().s1);
}

// "nur fällige Einträge": the entries due today; with none due, the date of
// the next and no round.
TEST_F(SessionTest, DueRound_AsksTheEntriesDueAndOtherwiseSaysWhen)
{
    // Haus and Baum were answered right three days ago and yesterday (box 2,
    // due tomorrow), Tür wrong yesterday (box 1, due today): today Tür and
    // the new Katze are due.
    const journal::Instant yesterday = kEvening - 86'400;
    const auto record = [&](journal::Instant time, const char *s1, const char *s2, journal::Result result) {
        ASSERT_EQ(journal::recordAnswer(folder.path("a.lernstand"),
                                        {time, dic::Direction::First, result, s1, s2}, 3600),
                  0);
    };
    for (const journal::Instant time : {kEvening - 3 * 86'400, yesterday}) {
        record(time, "Haus", "house", journal::Result::Right);
        record(time, "Baum", "tree", journal::Result::Right);
    }
    record(yesterday, "Tür", "door", journal::Result::Wrong);
    ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    EXPECT_EQ(session->dueCount(dic::Direction::First), 2);
    EXPECT_EQ(session->dueCount(dic::Direction::Second), 4);

    quiz::QuizScreen screen = session->start(settings(), 1, true);
    std::set<std::string> asked;
    while (screen.question) {
        asked.insert(termAsked());
        screen = answer(termAsked());
    }
    EXPECT_EQ(asked, (std::set<std::string>{"Tür", "Katze"}));
    EXPECT_EQ(session->dueCount(dic::Direction::First), 0);

    session->stop(true);
    screen = session->start(settings(), 1, true);
    EXPECT_FALSE(screen.question.has_value());
    ASSERT_TRUE(screen.information.has_value());
    EXPECT_EQ(*screen.information, "Heute ist nichts fällig. Der nächste Eintrag ist am 18.12.2026 fällig.");
}

// The editor's copy is saved through the session with the backup; what was
// saved is what the reload after it shows, and the mistakes are forgotten.
TEST_F(SessionTest, SaveOfAnEditedCopy_WritesTheFileAndTheReloadShowsIt)
{
    session->start(settings(), 3, false);
    answer("falsch");
    session->stop(true);
    ASSERT_TRUE(session->hasMistakes());

    dic::Dictionary copy = session->dictionary();
    copy.worte[0].s2 = "home";
    copy.worte.push_back({"Maus", "mouse", "", ""});
    EXPECT_EQ(session->dictionary().worte[0].s2, "house") << "the copy is the editor's own";
    const dic::SaveOutcome saved = session->save(copy);
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(saved.messages.empty());
    EXPECT_FALSE(session->hasMistakes());
    EXPECT_EQ(folder.read("dic.bak"), kFile);

    ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    EXPECT_EQ(session->dictionary().worte, copy.worte);
    EXPECT_EQ(session->location().dicpfad, folder.path("a.dic"));
    EXPECT_EQ(session->location().bildpfad, text::replaceAll(folder.path("a.dic"), '.', '_'));
}

// A load names the dictionary even when reading it fails; loading another
// dictionary forgets the mistakes, loading the same one again keeps them.
TEST_F(SessionTest, Load_NamesTheFileAndKeepsMistakesOfTheSameDictionaryOnly)
{
    session->start(settings(), 3, false);
    answer("falsch");
    session->stop(true);
    ASSERT_TRUE(session->hasMistakes());
    ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    EXPECT_TRUE(session->hasMistakes());

    const dic::LoadOutcome missing = session->load("fehlt.dic");
    EXPECT_TRUE(missing.readFailed);
    EXPECT_TRUE(session->lastLoad().readFailed);
    EXPECT_EQ(session->location().dicpfad, folder.path("fehlt.dic"));
    EXPECT_EQ(session->fileName(), "fehlt.dic");
    EXPECT_FALSE(session->hasMistakes());
    EXPECT_EQ(session->picturePath(-1), folder.path("fehlt_dic/"));
}

// The question is read in the language not typed, the solution in the one typed.
TEST_F(SessionTest, Languages_QuestionAndSolutionCarryTheirLabels)
{
    for (const dic::Direction direction : {dic::Direction::First, dic::Direction::Second}) {
        session->stop(true);
        const quiz::QuizScreen screen = session->start(settings(direction), 5, false);
        ASSERT_TRUE(screen.question.has_value());
        const bool first = direction == dic::Direction::First;
        EXPECT_EQ(screen.question->language, first ? "[Englisch]" : "[Deutsch]");
        const quiz::QuizScreen judging = session->answer(settings(direction), "x");
        ASSERT_TRUE(judging.judged.has_value());
        EXPECT_EQ(judging.judged->language, first ? "[Deutsch]" : "[Englisch]");
    }
}

// A journal that cannot be written warns once per run; the quiz goes on.
TEST_F(SessionTest, JournalFailure_WarnsOnce)
{
    std::filesystem::create_directory(folder.path("a.lernstand"));
    ASSERT_EQ(session->load("a.dic").result, dic::LoadResult::Loaded);
    const std::optional<std::string> warning = session->takeJournalWarning();
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->rfind(std::string(journal::kCannotSave), 0), 0u);
    session->start(settings(), 1, false);
    answer(termAsked());
    EXPECT_FALSE(session->takeJournalWarning().has_value());
}

} // namespace

namespace {

// A round of the pictures asks only the entries with a picture name, also
// of the due ones and of the mistakes; mistakes without a picture wait for
// a round without the box, and a round with no picture starts nothing.
TEST_F(SessionTest, PictureRound_AsksOnlyEntriesWithAPicture)
{
    folder.write("b.dic", "[Deutsch]\t[Englisch]\t[]\t[]\t\r\n\r\n"
                          "Haus\thouse\tGebäude\thaus.jpg\r\n"
                          "Baum\ttree\t\t\r\n"
                          "Tür\tdoor\t \ttuer.jpg\r\n"
                          "Katze\tcat\t\t\r\n");
    ASSERT_EQ(session->load("b.dic").result, dic::LoadResult::Loaded);
    quiz::QuizSettings pictures = settings();
    pictures.pictureOnly = true;

    // All wrong without the box: four mistakes.
    quiz::QuizScreen screen = session->start(settings(), 3, false);
    while (screen.question)
        screen = answer("falsch");
    session->stop(true);

    std::set<std::string> asked;
    screen = session->practiseMistakes(pictures, 5);
    ASSERT_TRUE(screen.gauge.has_value());
    EXPECT_EQ(screen.gauge->maximum, 2);
    while (screen.question) {
        asked.insert(termAsked());
        screen = answer(termAsked());
    }
    EXPECT_EQ(asked, (std::set<std::string>{"Haus", "Tür"}));
    session->stop(true);
    screen = session->practiseMistakes(pictures, 5);
    EXPECT_EQ(screen.information, std::string(session::kNoPictures)) << "Baum and Katze have none";
    asked.clear();
    screen = session->practiseMistakes(settings(), 5);
    while (screen.question) {
        asked.insert(termAsked());
        screen = answer(termAsked());
    }
    EXPECT_EQ(asked, (std::set<std::string>{"Baum", "Katze"}));

    // Due and with a picture: in direction 1 nothing is due since today's
    // answers, and that comes first; in direction 2 every entry is new, and
    // those with a picture are asked.
    session->stop(true);
    screen = session->start(pictures, 7, true);
    ASSERT_TRUE(screen.information.has_value());
    EXPECT_EQ(screen.information->rfind("Heute ist nichts fällig.", 0), 0u);
    pictures.direction = dic::Direction::Second;
    screen = session->start(pictures, 7, true);
    ASSERT_TRUE(screen.gauge.has_value());
    EXPECT_EQ(screen.gauge->maximum, 2);
}

} // namespace
