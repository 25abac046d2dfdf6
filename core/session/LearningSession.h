#pragma once

#include "Correction.h"
#include "DictionaryFile.h"
#include "JournalClock.h"
#include "JournalLine.h"
#include "ProgressFigures.h"
#include "Quiz.h"
#include "Replay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A learner's evening: the loaded dictionary, the round asked of it and its
// learning journal, and the rules between them. The windows show what its
// operations return and hand it what the user does; it knows no window.
namespace session {

// With the picture-only box ticked, a round asks only entries with a picture.
inline constexpr std::string_view kNoPictures = "Kein Eintrag hat ein Bild.";

// The journal's result of an answer whose verdict is final: "Ich hatte
// recht" makes a wrong answer right.
journal::Result journalResult(quiz::Verdict verdict, bool overruled);

// The label of the language a text is read in: the question is in the
// language the user is not asked to type, the solution in the one typed.
const std::string &questionLanguage(const dic::Dictionary &d, dic::Direction direction);
const std::string &solutionLanguage(const dic::Dictionary &d, dic::Direction direction);

class LearningSession
{
  public:
    // The journal takes the time of answers and today's date from `clock`.
    LearningSession(std::string programFolder, journal::Clock clock);
    ~LearningSession();

    const std::string &programFolder() const { return m_programFolder; }
    // Where the time of answers and the day come from.
    const journal::Clock &clock() const { return m_clock; }

    // Loads the dictionary of that file name in the program folder, as
    // choosing it in the list does: the mistakes of another dictionary are
    // forgotten, and a dictionary that loaded has its journal read. The
    // round is reset. A journal that cannot be read counts as none and
    // leaves its warning (see takeJournalWarning).
    dic::LoadOutcome load(const std::string &name);
    // The same, but only a dictionary read whole is taken: a file that is
    // gone, cannot be read to its end or has its header refused leaves the
    // session as it was, and the outcome tells why.
    dic::LoadOutcome loadWhole(const std::string &name);
    // The last load read a header, whole or in part.
    bool isLoaded() const { return m_loaded; }
    // What the last load reported: whether the file was read to its end, and
    // the messages.
    const dic::LoadOutcome &lastLoad() const { return m_lastLoad; }
    // The dictionary in file order, as loaded or last saved.
    const dic::Dictionary &dictionary() const { return m_dictionary; }
    const dic::Location &location() const { return m_location; }
    // The file name of the loaded dictionary, as it was chosen.
    const std::string &fileName() const { return m_fileName; }
    // The path of an entry's picture: the picture folder, "/" and its
    // picture name; the folder and "/" alone for no entry.
    std::string picturePath(std::int32_t entry) const;

    // Writes an edited copy of the dictionary over its file, with the
    // backup, as the editor's "speichern" does. What was saved is the
    // session's dictionary from then on; the mistakes of the last round are
    // forgotten, as the entries they name may have changed. The entries
    // whose terms were corrected keep their history: the journal gets a
    // line for each, after the save. The editor's entries keep their
    // places, so its changes are paired by position.
    dic::SaveOutcome save(const dic::Dictionary &edited);
    // The same with the changed entries paired by the caller (the table,
    // whose rows move).
    dic::SaveOutcome save(const dic::Dictionary &edited, std::span<const journal::EntryChange> changes);

    // The round. Each operation returns what the main window shows.
    // Ends the round; with reset the counters are cleared too, and a round
    // of the mistakes broken off keeps those not yet answered for the next.
    quiz::QuizScreen stop(bool reset);
    // "starten": every entry, or with dueOnly the entries due today in the
    // chosen direction ("Heute ist nichts fällig …" when there are none);
    // in the picture-only mode only those with a picture name ("Kein Eintrag
    // hat ein Bild." when there are none).
    quiz::QuizScreen start(const quiz::QuizSettings &settings, std::uint32_t seed, bool dueOnly);
    // "Fehler üben": the mistakes of the last round; in the picture-only
    // mode those with a picture name, the others kept for a later round.
    quiz::QuizScreen practiseMistakes(const quiz::QuizSettings &settings, std::uint32_t seed);
    // Judges the typed answer to the entry asked; the judgement, in the
    // returned screen's `judged`, is for the solution window.
    quiz::QuizScreen answer(const quiz::QuizSettings &settings, std::string_view typed);
    // The verdict on the answer just judged is final, after the solution
    // window: overruled ("Ich hatte recht") counts a wrong answer right. The
    // answer goes into the journal. Returns what changes on screen.
    quiz::QuizScreen settle(const quiz::JudgedAnswer &judged, bool overruled);
    // The next question of the round, or its end.
    quiz::QuizScreen askNext(const quiz::QuizSettings &settings);
    // The last round left mistakes to practise.
    bool hasMistakes() const { return !m_round.fehler.empty(); }
    // The mistakes belong to the dictionary and direction they were made in.
    void forgetMistakes() { m_round.fehler.clear(); }
    // The entry last asked; -1 when none was asked since the last reset.
    std::int32_t askedEntry() const { return m_round.pos; }

    // The learning journal of the loaded dictionary. "<n> fällig" in a
    // direction; nothing before the first load.
    std::optional<int> dueCount(dic::Direction direction) const;
    // The figures of the "Lernstand" window.
    ProgressFigures progress(dic::Direction direction) const;
    // Where an entry stands in a direction (box 0 without a journal).
    journal::Standing standing(const wortrec &entry, dic::Direction direction) const;
    // The learning day now, which starts at 04:00.
    journal::Day today() const;
    // Seconds from now until the next learning day starts.
    journal::Instant secondsUntilNextDay() const;
    // The first journal failure of the program run, once: the warning to
    // show. The quiz goes on without the journal's part.
    std::optional<std::string> takeJournalWarning();

  private:
    // Notes whether the screen asks a question, which it gives the language
    // to read it in.
    quiz::QuizScreen begun(quiz::QuizScreen screen, dic::Direction direction);
    // The entries due today, in the order of the last round of all entries.
    std::vector<std::int32_t> dueInRoundOrder(dic::Direction direction);
    void readJournal();
    void noteJournalFailure(int errnoValue);
    // Takes a dictionary just read as the loaded one.
    void adopt(const std::string &name, const dic::LoadOutcome &outcome);
    // The entries of `entries` that have a picture name.
    std::vector<std::int32_t> withPicture(const std::vector<std::int32_t> &entries) const;

    std::string m_programFolder;
    journal::Clock m_clock;
    dic::Dictionary m_dictionary;
    dic::Location m_location;
    std::string m_fileName;
    bool m_loaded = false;
    dic::LoadOutcome m_lastLoad;
    quiz::Round m_round;
    bool m_mistakesRound = false;               // the round asks the last round's mistakes
    bool m_asking = false;                      // a question of the round is shown, not yet answered
    std::unique_ptr<journal::Replay> m_journal; // of the loaded dictionary; none before the first load
    std::string m_journalPath;
    bool m_journalWarned = false;
    std::optional<std::string> m_journalWarning;
};

} // namespace session
