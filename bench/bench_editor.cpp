// The editor on a large dictionary: automatic picture assignment over
// 100,000 entries with a picture folder of 20,000 files, against the floor of
// testing the same 600,000 candidate paths for existence in a plain loop; and
// "speichern" in the editor window. Ends with the ratio line bench/run collects.
#include "BenchFolder.h"
#include "BestTime.h"
#include "Dialogs.h"
#include "DictionaryEditor.h"
#include "DictionaryFile.h"
#include "DictionaryState.h"
#include "OffscreenUnlessTold.h"
#include "PictureAssignment.h"
#include "PictureLoader.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// makePictures takes one entry for each picture, so kPictures must not exceed kEntries. Six
// candidates for each of the 100,000 entries make the 600,000 paths.
constexpr int kEntries = 100000;
constexpr int kPictures = 20000;
const std::string kName = "bench.dic";

// Set in main before the first makeDictionary, which derives every path from it.
std::string g_folder;
// The best times are in seconds and start at the largest double, so the first measurement replaces
// them.
double g_assign = std::numeric_limits<double>::max();
double g_floor = std::numeric_limits<double>::max();
double g_save = std::numeric_limits<double>::max();

// A dictionary and where it lives.
struct Placed : dic::Dictionary
{
    dic::Location at;
};

Placed makeDictionary()
{
    Placed d;
    d.at = dic::locationOf(g_folder, kName);
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Englisch]";
    // The number makes every term unique, so a picture name fits one entry only. The pictures
    // start empty, which lets BM_AutoAssign count the assigned ones afterwards.
    for (int i = 0; i < kEntries; ++i)
        d.worte.push_back({"wort" + std::to_string(i),
                           "word" + std::to_string(i),
                           "Beschreibung " + std::to_string(i),
                           {}});
    return d;
}

// One picture for each of the first kPictures entries, named by one of its
// six candidates in turn.
void makePictures(const Placed &d)
{
    fs::create_directory(d.at.bildpfad);
    for (int i = 0; i < kPictures; ++i) {
        const wortrec &w = d.worte[static_cast<std::size_t>(i)];
        // k below 3 picks the first term, otherwise the second, and k % 3 picks the extension.
        // Entry 4 gives k = 4, so its file is "word4" with the extension at index 1.
        const int k = i % 6;
        const std::string name = (k < 3 ? w.s1 : w.s2) + std::string(editor::kExtensions[k % 3]);
        // The files stay empty, since only their names and their being regular files count here.
        const int fd = ::open((d.at.bildpfad + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ::close(fd);
    }
}

void BM_AutoAssign(benchmark::State &state)
{
    Placed d = makeDictionary();
    timed(state, g_assign, [&] {
        if (!editor::assignPicturesByTerm(d.worte, d.at.bildpfad).empty())
            state.SkipWithError("assignment failed");
    });
    // Each of the first kPictures entries has exactly one file, so any other count means that a
    // picture was missed or wrongly assigned.
    const auto assigned =
        std::count_if(d.worte.begin(), d.worte.end(), [](const wortrec &w) { return !w.pic.empty(); });
    if (assigned != kPictures)
        state.SkipWithError("wrong number of pictures assigned");
    state.counters["assigned"] = static_cast<double>(assigned);
}

// The same six candidates of every entry, built beforehand and tested one by
// one: what testing 600,000 paths costs at least.
void BM_StatFloor(benchmark::State &state)
{
    const Placed d = makeDictionary();
    std::vector<std::string> paths;
    // Two terms times three extensions for each entry. Building the paths stays outside the timed
    // part, which leaves only the stat calls in the floor.
    paths.reserve(6 * kEntries);
    for (const wortrec &w : d.worte) {
        for (const std::string &term : {w.s1, w.s2}) {
            for (std::string_view ext : editor::kExtensions)
                paths.push_back(d.at.bildpfad + "/" + term + std::string(ext));
        }
    }
    timed(state, g_floor, [&] {
        std::size_t found = 0;
        struct stat st
        {
        };
        for (const std::string &p : paths) {
            // A directory of the same name would not count as a picture.
            if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                ++found;
        }
        benchmark::DoNotOptimize(found);
    });
}

// Answers the editor's modal run by pressing "speichern" at once.
class SavingDialogs : public Dialogs
{
  public:
    // Must be set before a window is run, because calling an empty std::function throws.
    std::function<void(QDialog &)> onModal;
    int warnings = 0;

    void warning(QWidget *, const QString &) override { ++warnings; }
    void information(QWidget *, const QString &) override {}
    // Runs the hook in place of an event loop, so the benchmark never waits for a user.
    int execModal(QDialog &window) override
    {
        onModal(window);
        return 0;
    }
};

void BM_EditorSave(benchmark::State &state)
{
    Placed daten = makeDictionary();
    // Puts the file in place first, so that the first timed save also meets an existing one.
    dic::save2file(daten, daten.at.dicpfad, g_folder);
    SavingDialogs dialogs;
    pictures::PictureLoader pictures;
    DictionaryEditor editor(pictures, dialogs);
    const auto save = [&](const dic::Dictionary &edited) {
        return dic::save2file(edited, daten.at.dicpfad, g_folder);
    };
    double took = 0;
    // Only the click is timed, not the work anzeigen does before it. click() runs directly
    // connected slots before it returns, so the save lies between the two clock readings.
    dialogs.onModal = [&](QDialog &window) {
        auto *speichern = window.findChild<QPushButton *>(QStringLiteral("speichern"));
        const auto start = std::chrono::steady_clock::now();
        speichern->click();
        took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        editor.anzeigen(daten, daten.at, save);
        state.SetIterationTime(took);
        g_save = std::min(g_save, took);
    }
    // Warnings add up over all iterations, so a single one fails the benchmark.
    if (dialogs.warnings != 0 || editor.isVisible())
        state.SkipWithError("saving warned or the editor stayed open");
    // With the error code, file_size reports a failure without throwing.
    std::error_code ec;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(daten.at.dicpfad, ec)) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, whose constructor chooses the platform.
    offscreenUnlessTold();
    QApplication app(argc, argv);
    const BenchFolder folder;
    if (!folder.made())
        return 1;
    g_folder = folder.path();
    // This dictionary only supplies the names. Each benchmark builds its own with the same terms,
    // so the files fit those too.
    makePictures(makeDictionary());
    std::printf("dictionary: %d entries, picture folder: %d files\n", kEntries, kPictures);

    benchmark::Initialize(&argc, argv);
    registerTimed("AutoAssign", BM_AutoAssign, 5);
    registerTimed("StatFloor", BM_StatFloor, 5);
    registerTimed("EditorSave", BM_EditorSave, 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best automatic assignment %.1f ms, stat floor %.1f ms; best save from the editor %.1f ms\n",
                g_assign * 1e3, g_floor * 1e3, g_save * 1e3);
    // 0.3 s of assignment over a floor of 0.2 s prints 1.50; the nearer to 1, the less is spent
    // beyond testing the paths.
    std::printf("ratio autoassign_vs_stat_floor %.2f\n", g_assign / g_floor);
    return 0;
}
