/*
 * Ties a loaded dictionary, the quiz round on it and the journal of answers together. Loading sets
 * up a fresh round and, on success, reads the journal; start or practiseMistakes then chooses the
 * entries, and answer, settle and askNext take turns until no question is left. The quiz functions
 * do the asking and judging, while this class adds the language labels, filters by due date and
 * picture, and writes results to the journal. Journal lines go to the file first and into the
 * replay in memory only if that worked. A journal failure never stops the quiz; it leaves one
 * warning to be fetched.
 */
#include "LearningSession.h"

#include "JournalFigures.h"
#include "JournalFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace session {

// Overruling lifts just a Wrong verdict, in step with quiz::overrule; an almost right answer is
// recorded as AlmostRight either way.
journal::Result journalResult(quiz::Verdict verdict, bool overruled)
{
    if (verdict == quiz::Verdict::Right || (verdict == quiz::Verdict::Wrong && overruled))
        return journal::Result::Right;
    if (verdict == quiz::Verdict::Wrong)
        return journal::Result::Wrong;
    return journal::Result::AlmostRight;
}

// With Direction::First the user types s1 and is shown s2, so the question carries the label of
// the second language and the solution that of the first.
const std::string &questionLanguage(const dic::Dictionary &d, dic::Direction direction)
{
    return direction == dic::Direction::First ? d.sprachbez2 : d.sprachbez1;
}

const std::string &solutionLanguage(const dic::Dictionary &d, dic::Direction direction)
{
    return direction == dic::Direction::First ? d.sprachbez1 : d.sprachbez2;
}

LearningSession::LearningSession(std::string programFolder, journal::Clock clock)
    : m_programFolder(std::move(programFolder)), m_clock(std::move(clock))
{
}

LearningSession::~LearningSession() = default;

// Reads straight into the session's dictionary, so whatever dicladen leaves there is adopted,
// unless the result is NoChoice. loadWhole is the variant that keeps the old state on failure.
dic::LoadOutcome LearningSession::load(const std::string &name)
{
    dic::LoadOutcome outcome = dic::dicladen(m_dictionary, m_programFolder, name);
    if (outcome.result != dic::LoadResult::NoChoice)
        adopt(name, outcome);
    return outcome;
}

dic::LoadOutcome LearningSession::loadWhole(const std::string &name)
{
    // Read into a local dictionary first: unless the file was loaded without a read failure, the
    // current dictionary, round and journal stay untouched.
    dic::Dictionary read;
    dic::LoadOutcome outcome = dic::dicladen(read, m_programFolder, name);
    if (outcome.result != dic::LoadResult::Loaded || outcome.readFailed)
        return outcome;
    m_dictionary = std::move(read);
    adopt(name, outcome);
    return outcome;
}

void LearningSession::adopt(const std::string &name, const dic::LoadOutcome &outcome)
{
    // Copied before m_location is overwritten, to tell below whether the same file was loaded
    // again.
    const std::string before = m_location.dicpfad;
    // Named even when reading failed.
    m_location = dic::locationOf(m_programFolder, name);
    m_fileName = name;
    // Taken out before the round is replaced. They are put back just for the same path, as
    // mistakes from another dictionary have no place in this one.
    std::vector<wortrec> mistakes = std::move(m_round.fehler);
    m_round = quiz::freshRound(entryCount(m_dictionary));
    if (m_location.dicpfad == before)
        m_round.fehler = std::move(mistakes);
    m_mistakesRound = false;
    m_asking = false;
    m_loaded = outcome.result == dic::LoadResult::Loaded;
    m_lastLoad = outcome;
    // Comes after m_location is set, since the journal's path is derived from dicpfad.
    if (m_loaded)
        readJournal();
}

std::string LearningSession::picturePath(std::int32_t entry) const
{
    // An index outside the list, such as -1 for no entry, is passed on as an empty picture name.
    const bool inList = entry >= 0 && entry < entryCount(m_dictionary);
    // The leading :: calls the free function; without it the name would mean this method.
    return ::picturePath(m_location.bildpfad,
                         inList ? m_dictionary.worte[static_cast<std::size_t>(entry)].pic : std::string());
}

dic::SaveOutcome LearningSession::save(const dic::Dictionary &edited)
{
    std::vector<journal::EntryChange> changes;
    // Entries are paired by their position, up to the end of the shorter list. A caller that knows
    // better which entry became which passes its own pairs to the other overload.
    const std::size_t kept = std::min(m_dictionary.worte.size(), edited.worte.size());
    for (std::size_t i = 0; i < kept; ++i)
        if (m_dictionary.worte[i] != edited.worte[i])
            changes.emplace_back(m_dictionary.worte[i], edited.worte[i]);
    return save(edited, changes);
}

dic::SaveOutcome LearningSession::save(const dic::Dictionary &edited,
                                       std::span<const journal::EntryChange> changes)
{
    dic::SaveOutcome outcome = dic::save2file(edited, m_location.dicpfad, m_programFolder);
    // A failed save leaves the dictionary and the running round as they were.
    if (!outcome.saved)
        return outcome;
    m_dictionary = edited;
    // The indexes of the old round may not fit the edited list, so it starts afresh. Unlike a
    // reload of the same file, this also drops the mistakes.
    m_round = quiz::freshRound(entryCount(m_dictionary));
    m_mistakesRound = false;
    m_asking = false;
    if (!m_journal)
        return outcome;
    // After the save, so that a failed one writes none; a failed line warns
    // as any journal failure does, and the save stands.
    for (const journal::Rename &rename : journal::correctionsOf(*m_journal, changes, m_clock.now())) {
        // Nonzero means failure. The loop stops at the first one, so that neither the file nor the
        // replay gets the remaining renames.
        if (const int error = journal::recordRename(m_journalPath, rename, m_clock.utcOffset(rename.time))) {
            noteJournalFailure(error);
            break;
        }
        m_journal->add(rename);
    }
    return outcome;
}

quiz::QuizScreen LearningSession::stop(bool reset)
{
    // Broken off, a round of the mistakes keeps the one shown and those not
    // yet asked: they have not been answered right.
    if (reset && m_mistakesRound && m_asking) {
        // Must run before teststoppen sets schritt back to -1. Broken off at schritt 2 of 5
        // entries, steps 2, 3 and 4 join the mistakes already made in steps 0 and 1. The max keeps
        // a schritt of -1 from becoming a huge index.
        for (std::size_t step = static_cast<std::size_t>(std::max(m_round.schritt, 0));
             step < m_round.runde.size(); ++step)
            m_round.fehler.push_back(m_dictionary.worte[static_cast<std::size_t>(m_round.runde[step])]);
    }
    // Also keeps a second stop from adding the same entries again.
    m_asking = false;
    return quiz::teststoppen(m_round, m_dictionary.worte, reset);
}

// A plain round goes straight to teststarten; the due and picture filters narrow the entries one
// after the other. When a filter leaves none, the round is not touched, so its order and mistakes
// remain, and the screen just carries the information.
quiz::QuizScreen LearningSession::start(const quiz::QuizSettings &settings, std::uint32_t seed, bool dueOnly)
{
    m_mistakesRound = false;
    // The dictionary's own check for two entries comes first.
    if (lastIndex(m_dictionary) < 1 || (!dueOnly && !settings.pictureOnly))
        return begun(quiz::teststarten(m_round, m_dictionary.worte, settings, seed), settings.direction);
    std::vector<std::int32_t> entries = m_round.order;
    if (dueOnly) {
        entries = dueInRoundOrder(settings.direction);
        if (entries.empty()) {
            // m_journal is set by now, because dueInRoundOrder reads the journal when there is
            // none yet.
            const std::optional<journal::Day> next =
                journal::firstDueDay(*m_journal, m_dictionary.worte, settings.direction);
            quiz::QuizScreen screen;
            screen.information = journal::nothingDueText(next.value_or(today()));
            return screen;
        }
    }
    if (settings.pictureOnly) {
        // For a round that is not limited to due entries this list just shows whether there is a
        // picture at all, before the order is shuffled; the entries asked are filtered again from
        // the shuffled order.
        entries = withPicture(entries);
        if (entries.empty()) {
            quiz::QuizScreen screen;
            screen.information = std::string(kNoPictures);
            return screen;
        }
    }
    // startRound shuffles the list handed to it, so a due round leaves the order of all entries as
    // it was.
    if (dueOnly)
        return begun(quiz::startRound(m_round, m_dictionary.worte, settings, seed, std::move(entries)),
                     settings.direction);
    // A round of all entries with a picture: the order of all of them is
    // shuffled as for any round of all entries, and those with a picture
    // are asked in it.
    quiz::shuffleOrder(m_round, m_dictionary.worte, seed);
    return begun(quiz::askInOrder(m_round, m_dictionary.worte, settings, withPicture(m_round.order)),
                 settings.direction);
}

// Keeps the sequence of the entries given, each of which must be a valid index into worte.
std::vector<std::int32_t> LearningSession::withPicture(const std::vector<std::int32_t> &entries) const
{
    std::vector<std::int32_t> pictured;
    for (const std::int32_t entry : entries)
        if (!m_dictionary.worte[static_cast<std::size_t>(entry)].pic.empty())
            pictured.push_back(entry);
    return pictured;
}

std::vector<std::int32_t> LearningSession::dueInRoundOrder(dic::Direction direction)
{
    // readJournal creates the replay before it reads, so m_journal can be used afterwards even if
    // reading failed.
    if (!m_journal)
        readJournal();
    const std::vector<std::int32_t> dueInFileOrder =
        journal::dueEntries(*m_journal, m_dictionary.worte, direction, today());
    // In the order the last round of all entries left them, where that
    // round's shuffle goes on.
    std::vector<bool> isDue(m_dictionary.worte.size(), false);
    // Marking the due entries first lets one pass over the order pick them out: with the order 2,
    // 0, 3, 1 and 0, 1 and 3 due, the result is 0, 3, 1.
    for (const std::int32_t entry : dueInFileOrder)
        isDue[static_cast<std::size_t>(entry)] = true;
    std::vector<std::int32_t> due;
    due.reserve(dueInFileOrder.size());
    for (const std::int32_t entry : m_round.order)
        if (isDue[static_cast<std::size_t>(entry)])
            due.push_back(entry);
    return due;
}

quiz::QuizScreen LearningSession::practiseMistakes(const quiz::QuizSettings &settings, std::uint32_t seed)
{
    if (!settings.pictureOnly) {
        quiz::QuizScreen screen = quiz::fehlerueben(m_round, m_dictionary.worte, settings, seed);
        // Set only if a question came up; stop relies on it to keep the unanswered entries of such
        // a round.
        m_mistakesRound = screen.question.has_value();
        return begun(std::move(screen), settings.direction);
    }
    // Mistakes without a picture stay for a round without the box.
    const std::vector<std::int32_t> mistakes = quiz::mistakesIn(m_round, m_dictionary.worte);
    std::vector<std::int32_t> asked = withPicture(mistakes);
    if (asked.empty()) {
        quiz::QuizScreen screen;
        // Mistakes that merely lack a picture are kept and reported. If none was found in the
        // dictionary at all, the stored copies are of no more use and are dropped.
        if (!mistakes.empty())
            screen.information = std::string(kNoPictures);
        else
            m_round.fehler.clear();
        return screen;
    }
    // Copied before startRound, which empties fehler, and put back after it. Of the mistakes A and
    // C with a picture and B without, A and C are asked while fehler starts out with B; new
    // mistakes are added behind it, where overrule expects them.
    std::vector<wortrec> kept;
    for (const std::int32_t entry : mistakes) {
        const wortrec &w = m_dictionary.worte[static_cast<std::size_t>(entry)];
        if (w.pic.empty())
            kept.push_back(w);
    }
    quiz::QuizScreen screen = quiz::startRound(m_round, m_dictionary.worte, settings, seed, std::move(asked));
    m_round.fehler = std::move(kept);
    m_mistakesRound = true;
    return begun(std::move(screen), settings.direction);
}

// Every screen that may hold a question passes through here, so m_asking is true exactly when a
// new one is shown, and the question gets the language label that the quiz functions leave empty.
quiz::QuizScreen LearningSession::begun(quiz::QuizScreen screen, dic::Direction direction)
{
    m_asking = screen.question.has_value();
    if (screen.question)
        screen.question->language = questionLanguage(m_dictionary, direction);
    return screen;
}

quiz::QuizScreen LearningSession::answer(const quiz::QuizSettings &settings, std::string_view typed)
{
    // The question shown is now answered; if it is a mistake, testweiter itself puts it into
    // fehler, so stop must not add it once more.
    m_asking = false;
    quiz::QuizScreen screen = quiz::testweiter(m_round, m_dictionary.worte, settings, typed);
    if (screen.judged)
        screen.judged->language = solutionLanguage(m_dictionary, settings.direction);
    return screen;
}

// Belongs between answer and askNext, once per answer, since overrule takes back the latest
// mistake. The result is journalled here and not in answer, because only now is it known whether
// the user overruled the verdict.
quiz::QuizScreen LearningSession::settle(const quiz::JudgedAnswer &judged, bool overruled)
{
    quiz::QuizScreen screen;
    if (overruled)
        screen = quiz::overrule(m_round, judged);
    else
        screen.running = true;
    if (!m_journal)
        return screen;
    const wortrec &w = m_dictionary.worte[static_cast<std::size_t>(judged.entry)];
    // The time is read once, so the line and its UTC offset refer to the same moment. The line
    // holds the two terms instead of the index, as standings are looked up by terms.
    const journal::Line line{m_clock.now(), judged.direction,
                             journalResult(judged.judgement.verdict, overruled), w.s1, w.s2};
    if (const int error = journal::recordAnswer(m_journalPath, line, m_clock.utcOffset(line.time))) {
        noteJournalFailure(error);
        return screen;
    }
    m_journal->add(line);
    return screen;
}

quiz::QuizScreen LearningSession::askNext(const quiz::QuizSettings &settings)
{
    return begun(quiz::askNext(m_round, m_dictionary.worte, settings), settings.direction);
}

// Gives no number while there is no journal; being const, it cannot read one as dueInRoundOrder
// does.
std::optional<int> LearningSession::dueCount(dic::Direction direction) const
{
    if (!m_journal)
        return std::nullopt;
    return journal::dueCount(*m_journal, m_dictionary.worte, direction, today());
}

ProgressFigures LearningSession::progress(dic::Direction direction) const
{
    // An empty replay stands in for a missing journal, so the figures come out as if nothing had
    // been answered.
    const journal::Replay none(m_clock);
    return progressOf(m_journal ? *m_journal : none, m_dictionary.worte, direction, today());
}

// Hands the warning out once and empties it; m_journalWarned stays set, so later failures raise no
// new one.
std::optional<std::string> LearningSession::takeJournalWarning()
{
    return std::exchange(m_journalWarning, std::nullopt);
}

void LearningSession::readJournal()
{
    m_journalPath = journal::journalPath(m_location.dicpfad);
    m_journal = std::make_unique<journal::Replay>(m_clock);
    if (const int error = journal::readJournal(m_journalPath, *m_journal))
        noteJournalFailure(error); // and it counts as no journal
}

void LearningSession::noteJournalFailure(int errnoValue)
{
    // Only the first failure is kept. The flag is needed beside the text, which is gone once it
    // has been taken.
    if (m_journalWarned)
        return;
    m_journalWarned = true;
    m_journalWarning = journal::warningText(m_journalPath, errnoValue);
}

journal::Day LearningSession::today() const
{
    return journal::today(m_clock);
}

journal::Standing LearningSession::standing(const wortrec &entry, dic::Direction direction) const
{
    return m_journal ? m_journal->standing(entry.s1, entry.s2, direction) : journal::Standing{};
}

journal::Instant LearningSession::secondsUntilNextDay() const
{
    // Read once, so that the start of the next day and the difference are based on the same
    // instant.
    const journal::Instant now = m_clock.now();
    return journal::nextDayStart(m_clock, now) - now;
}

} // namespace session
