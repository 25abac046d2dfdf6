// The "Übersicht" on a program folder of 200 dictionaries of 500 entries,
// each with a journal of 5,000 lines: filling every row, read by the
// window's own thread while the window shows, against loading each dictionary
// and reading each journal one after the other in one thread. The window's
// thread should add little beyond the reading itself. Ends with the ratio
// line bench/run collects.
#include "BenchFolder.h"
#include "BestTime.h"
#include "Dialogs.h"
#include "DictionaryFile.h"
#include "JournalFile.h"
#include "OffscreenUnlessTold.h"
#include "OverviewWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kDictionaries = 200;
constexpr int kEntries = 500;
constexpr int kLines = 5000;

std::string g_folder; // ends in "/", as the program folder does
std::vector<std::string> g_names;
const journal::Clock g_clock = journal::systemClock();
double g_reads = std::numeric_limits<double>::max();
double g_overview = std::numeric_limits<double>::max();

// Ten answers per entry over the last 50 days, in time order, most of them
// right, half of them each way.
void makeFolder()
{
    const journal::Instant start = g_clock.now() - 50 * 24 * 60 * 60;
    for (int d = 0; d < kDictionaries; ++d) {
        const std::string name = "Lektion " + std::to_string(1000 + d) + ".dic";
        g_names.push_back(name);
        std::ofstream dictionary(g_folder + name, std::ios::binary);
        dictionary << "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n";
        for (int i = 0; i < kEntries; ++i)
            dictionary << "Wort " << i << "\tword " << i << "\tein Beispiel\t\r\n";
        std::ofstream out(journal::journalPath(g_folder + name), std::ios::binary);
        out << journal::kHeader;
        for (int line = 0; line < kLines; ++line) {
            const int entry = line % kEntries;
            const journal::Instant time = start + static_cast<journal::Instant>(line) * 800;
            const journal::Result result = line % 7 == 0 ? journal::Result::Wrong : journal::Result::Right;
            const journal::Direction direction =
                line % 2 == 0 ? journal::Direction::First : journal::Direction::Second;
            out << journal::formatLine(
                {time, direction, result, "Wort " + std::to_string(entry), "word " + std::to_string(entry)},
                g_clock.utcOffset(time));
        }
    }
}

// Keeps the window open until its last row is filled, then closes it.
class WaitingDialogs : public Dialogs
{
  public:
    int execModal(QDialog &window) override
    {
        QEventLoop loop;
        QObject::connect(static_cast<OverviewWindow *>(&window), &OverviewWindow::allRowsRead, &loop,
                         &QEventLoop::quit);
        window.show();
        loop.exec();
        window.hide();
        return QDialog::Rejected;
    }
};

void BM_ReadOneAfterAnother(benchmark::State &state)
{
    timed(state, g_reads, [] {
        for (const std::string &name : g_names) {
            dic::Dictionary dictionary;
            const dic::LoadOutcome outcome = dic::readDictionary(g_folder + name, dictionary);
            journal::Replay replay(g_clock);
            if (outcome.result != dic::LoadResult::Loaded ||
                journal::readJournal(journal::journalPath(g_folder + name), replay) != 0)
                std::abort();
            benchmark::DoNotOptimize(replay.entryCount());
        }
    });
}

void BM_FillOverview(benchmark::State &state)
{
    WaitingDialogs dialogs;
    timed(state, g_overview, [&] {
        OverviewWindow window(dialogs);
        benchmark::DoNotOptimize(window.anzeigen(g_folder, g_names, g_clock));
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
    g_folder = folder.path();
    makeFolder();
    std::printf("%d dictionaries of %d entries, each with a journal of %d lines\n", kDictionaries, kEntries,
                kLines);

    benchmark::Initialize(&argc, argv);
    registerTimed("ReadOneAfterAnother", BM_ReadOneAfterAnother, 5);
    registerTimed("FillOverview", BM_FillOverview, 5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best reads one after another %.1f ms; best overview filled %.1f ms\n", g_reads * 1e3,
                g_overview * 1e3);
    std::printf("ratio overview_vs_reads %.2f\n", g_overview / g_reads);
    return 0;
}
