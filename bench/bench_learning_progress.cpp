// The "Lernstand" window on a dictionary of 100,000 entries with a journal
// of 1,000,000 lines: reading the journal, computing the window's figures and
// laying the window out and drawing it, against reading the journal alone.
// The window adds only its few charts and texts to the reading, whatever the
// journal's length. Ends with the ratio line bench/run collects.
#include "BenchFolder.h"
#include "BestTime.h"
#include "Dialogs.h"
#include "JournalFile.h"
#include "LearningProgress.h"
#include "LearningProgressWindow.h"
#include "OffscreenUnlessTold.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <limits>

namespace {

constexpr int kEntries = 100000;
constexpr int kLines = 1000000;

std::string g_journal;
Wortliste g_worte;
const journal::Clock g_clock = journal::systemClock();
double g_read = std::numeric_limits<double>::max();
double g_window = std::numeric_limits<double>::max();

// Ten answers per entry over the last 60 days, in time order, most of them right.
void makeJournal()
{
    for (int i = 0; i < kEntries; ++i)
        g_worte.push_back({"wort" + std::to_string(i), "word" + std::to_string(i), {}, {}});
    std::ofstream out(g_journal, std::ios::binary);
    out << journal::kHeader;
    const journal::Instant start = g_clock.now() - 60 * 24 * 60 * 60;
    for (int line = 0; line < kLines; ++line) {
        const wortrec &w = g_worte[static_cast<std::size_t>(line % kEntries)];
        const journal::Instant time = start + static_cast<journal::Instant>(line) * 5;
        const journal::Result result = line % 7 == 0 ? journal::Result::Wrong : journal::Result::Right;
        out << journal::formatLine({time, journal::Direction::First, result, w.s1, w.s2},
                                   g_clock.utcOffset(time));
    }
}

// Draws the window once it is laid out, and closes it at once.
class DrawingDialogs : public Dialogs
{
  public:
    int execModal(QDialog &window) override
    {
        window.show();
        benchmark::DoNotOptimize(window.grab());
        window.hide();
        return QDialog::Rejected;
    }
};

void BM_ReadJournal(benchmark::State &state)
{
    timed(state, g_read, [] {
        journal::Replay replay(g_clock);
        if (journal::readJournal(g_journal, replay) != 0)
            std::abort();
        benchmark::DoNotOptimize(replay.entryCount());
    });
}

void BM_OpenLernstand(benchmark::State &state)
{
    DrawingDialogs dialogs;
    timed(state, g_window, [&] {
        journal::Replay replay(g_clock);
        if (journal::readJournal(g_journal, replay) != 0)
            std::abort();
        const LearningProgress figures = learningProgressOf(
            session::progressOf(replay, g_worte, dic::Direction::First, journal::today(g_clock)));
        LearningProgressWindow window(dialogs);
        window.anzeigen(QStringLiteral("bench.dic"), QStringLiteral("[Deutsch]"), figures);
    });
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessTold();
    QApplication app(argc, argv);
    const BenchFolder folder;
    if (!folder.made())
        return 1;
    g_journal = folder.path() + "bench.lernstand";
    makeJournal();
    std::printf("dictionary: %d entries, journal: %d lines\n", kEntries, kLines);

    benchmark::Initialize(&argc, argv);
    registerTimed("ReadJournal", BM_ReadJournal, 5);
    registerTimed("OpenLernstand", BM_OpenLernstand, 5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best journal read %.1f ms; best \"Lernstand\" opened and drawn %.1f ms\n", g_read * 1e3,
                g_window * 1e3);
    std::printf("ratio lernstand_vs_journal_read %.2f\n", g_window / g_read);
    return 0;
}
