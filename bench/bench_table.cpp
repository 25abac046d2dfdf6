// The "Tabelle" window on a dictionary of a million entries: opening it until
// the first rows are shown, and narrowing every row by one typed letter,
// each against loading the same dictionary with dic::readDictionary. Ends
// with the ratio lines bench/run collects.
#include "BenchFolder.h"
#include "BestTime.h"
#include "Dialogs.h"
#include "DictionaryFile.h"
#include "DictionaryState.h"
#include "OffscreenUnlessTold.h"
#include "Replay.h"
#include "TableWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>

namespace {

constexpr int kEntries = 1000000;

std::string g_path;
double g_load = std::numeric_limits<double>::max();
double g_open = std::numeric_limits<double>::max();
double g_filter = std::numeric_limits<double>::max();

dic::Dictionary makeDictionary()
{
    dic::Dictionary d;
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Englisch]";
    for (int i = 0; i < kEntries; ++i)
        d.worte.push_back({"Wört" + std::to_string(i),
                           "word" + std::to_string(i),
                           "Beschreibung " + std::to_string(i),
                           {}});
    return d;
}

// An empty journal: every entry is asked for its standing as the program
// asks it, and is new.
TableWindow::Standings standings(const journal::Replay &replay)
{
    return {[&replay](const wortrec &w) { return replay.standing(w.s1, w.s2, journal::Direction::First); },
            journal::today(replay.clock())};
}

dic::Dictionary loaded()
{
    dic::Dictionary d;
    dic::readDictionary(g_path, d);
    return d;
}

// Runs the steps while the window is shown, as the program's modal run does.
class ModalSteps : public Dialogs
{
  public:
    std::function<void(QDialog &)> onModal;
    int execModal(QDialog &window) override
    {
        window.show();
        onModal(window);
        window.hide();
        return 0;
    }
};

void BM_Load(benchmark::State &state)
{
    timed(state, g_load, [&] {
        dic::Dictionary d = loaded();
        if (d.worte.size() != kEntries)
            state.SkipWithError("dictionary not loaded whole");
    });
}

// From handing the loaded dictionary to the window until its first rows
// are painted.
void BM_Open(benchmark::State &state)
{
    ModalSteps dialogs;
    TableWindow window(dialogs);
    const journal::Replay replay(journal::systemClock());
    std::chrono::steady_clock::time_point start;
    double took = 0;
    dialogs.onModal = [&](QDialog &w) {
        w.findChild<QTableView *>()->viewport()->repaint();
        took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        state.PauseTiming();
        dic::Dictionary d = loaded();
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        window.anzeigen(QStringLiteral("bench.dic"), std::move(d), standings(replay), nullptr);
        state.SetIterationTime(took);
        g_open = std::min(g_open, took);
    }
}

// One letter typed into "suchen" over every row, until the rows found are
// shown.
void BM_Filter(benchmark::State &state)
{
    ModalSteps dialogs;
    TableWindow window(dialogs);
    const journal::Replay replay(journal::systemClock());
    double took = 0;
    int shown = 0;
    dialogs.onModal = [&](QDialog &w) {
        auto *suchen = w.findChild<QLineEdit *>(QStringLiteral("suchen"));
        const auto start = std::chrono::steady_clock::now();
        suchen->setText(QStringLiteral("9"));
        QApplication::processEvents();
        w.findChild<QTableView *>()->viewport()->repaint();
        took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        shown = static_cast<TableWindow &>(w).model()->shownCount();
    };
    for (auto _ : state) {
        state.PauseTiming();
        dic::Dictionary d = loaded();
        state.ResumeTiming();
        window.anzeigen(QStringLiteral("bench.dic"), std::move(d), standings(replay), nullptr);
        state.SetIterationTime(took);
        g_filter = std::min(g_filter, took);
    }
    state.counters["shown"] = shown;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessTold();
    QApplication app(argc, argv);
    const BenchFolder folder;
    if (!folder.made())
        return 1;
    g_path = folder.path() + "bench.dic";
    if (dic::writeNewDictionary(makeDictionary(), g_path))
        return 1;
    std::printf("dictionary: %d entries\n", kEntries);

    benchmark::Initialize(&argc, argv);
    registerTimed("Load", BM_Load, 3);
    registerTimed("Open", BM_Open, 3);
    registerTimed("Filter", BM_Filter, 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best load %.1f ms, open %.1f ms, one letter found %.1f ms\n", g_load * 1e3, g_open * 1e3,
                g_filter * 1e3);
    std::printf("ratio table_open_vs_load %.2f\n", g_open / g_load);
    std::printf("ratio table_filter_vs_load %.2f\n", g_filter / g_load);
    return 0;
}
