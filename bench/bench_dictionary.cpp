// Loading and saving a large dictionary against the floor of the same file
// work done raw: reading the bytes and counting lines, writing the bytes and
// flushing them to disk; and loading a dictionary of the size real ones have.
// Ends with the ratio lines bench/run collects.

#include "AtomicFile.h"
#include "BenchFolder.h"
#include "BestTime.h"
#include "DictionaryFile.h"
#include "LineCountFloor.h"
#include "PosixIo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include <fcntl.h>

namespace {

constexpr int kEntries = 1'000'000;
constexpr const char *kName = "bench.dic";
constexpr int kSmallEntries = 5'000;
constexpr const char *kSmallName = "small.dic";

std::string g_folder; // with trailing "/"
std::string g_path;
std::string g_smallPath;
double g_fileBytes = 0;

// Best time of each measurement, in seconds.
double g_load = 1e9, g_loadFloor = 1e9, g_save = 1e9, g_saveFloor = 1e9;
double g_smallLoad = 1e9, g_smallLoadFloor = 1e9;
// For comparison: the parts of a save.
double g_saveText = 1e9, g_saveFileSteps = 1e9;
double g_memoryRatio = 0;

// Windows-1252 text as real dictionaries hold it: lower-case words with the
// occasional umlaut or ß, nouns capitalised, descriptions of a few words.
class Generator
{
  public:
    std::string word(int minLength, int maxLength, bool capital)
    {
        std::string w;
        const int length = pick(minLength, maxLength);
        for (int i = 0; i < length; ++i) {
            char c;
            if (pick(0, 99) < 6) {
                static constexpr char kUmlauts[] = {'\xE4', '\xF6', '\xFC', '\xDF'};
                c = kUmlauts[pick(0, 3)];
            } else {
                c = static_cast<char>('a' + pick(0, 25));
            }
            if (i == 0 && capital) {
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
                else if (c != '\xDF')
                    c = static_cast<char>(static_cast<unsigned char>(c) - 0x20); // Ä Ö Ü
            }
            w.push_back(c);
        }
        return w;
    }

    std::string description()
    {
        const int length = pick(10, 25);
        std::string d;
        while (static_cast<int>(d.size()) < length) {
            if (!d.empty())
                d.push_back(' ');
            d += word(3, 8, pick(0, 3) == 0);
        }
        d.resize(static_cast<std::size_t>(length));
        while (!d.empty() && d.back() == ' ')
            d.pop_back();
        return d;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  private:
    std::mt19937 m_random{20240601};
};

std::string dictionaryText(int entries)
{
    Generator g;
    std::string text = "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\n";
    text.reserve(45u * static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        text += g.word(6, 12, g.pick(0, 2) == 0);
        text += '\t';
        text += g.word(6, 12, false);
        text += '\t';
        text += g.description();
        text += '\t';
        if (g.pick(0, 9) == 0)
            text += "bild" + std::to_string(i) + ".jpg";
        text += "\t\r\n";
    }
    return text;
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return std::move(all).str();
}

long statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    }
    return -1;
}

// The best time of work, with the file's bytes as the throughput.
template <typename Work> void timedOverFile(benchmark::State &state, double &best, Work &&work)
{
    timed(state, best, work);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_fileBytes));
}

// Peak memory of one load above what the process held before, against the
// file size. Runs first, before any allocation of the other runs can be
// reused from the heap.
void BM_PeakMemoryOfLoad(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = statusKilobytes("VmRSS");
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5"; // resets VmHWM to the current RSS
        }
        dic::Dictionary d;
        const auto outcome = dic::dicladen(d, g_folder, kName);
        if (outcome.result != dic::LoadResult::Loaded || d.worte.size() != kEntries)
            state.SkipWithError("load failed");
        const long peak = statusKilobytes("VmHWM");
        g_memoryRatio = static_cast<double>(peak - before) * 1024.0 / g_fileBytes;
        state.counters["peak_MiB"] = static_cast<double>(peak - before) / 1024.0;
    }
    state.counters["vs_file"] = g_memoryRatio;
}

void BM_Load(benchmark::State &state)
{
    for (auto _ : state) {
        dic::Dictionary d;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dic::dicladen(d, g_folder, kName));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(d.worte.size());
        state.SetIterationTime(took.count());
        g_load = std::min(g_load, took.count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_fileBytes));
}

void BM_LoadFloor(benchmark::State &state)
{
    std::string buffer(1 << 20, '\0');
    timedOverFile(state, g_loadFloor, [&] { readAndCountLines(g_path, buffer); });
}

void BM_LoadSmall(benchmark::State &state)
{
    timed(state, g_smallLoad, [&] {
        dic::Dictionary d;
        const auto outcome = dic::dicladen(d, g_folder, kSmallName);
        if (outcome.result != dic::LoadResult::Loaded || d.worte.size() != kSmallEntries)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(d.worte.size());
    });
}

void BM_LoadSmallFloor(benchmark::State &state)
{
    std::string buffer(1 << 20, '\0');
    timed(state, g_smallLoadFloor, [&] { readAndCountLines(g_smallPath, buffer); });
}

void BM_Save(benchmark::State &state)
{
    dic::Dictionary d;
    dic::dicladen(d, g_folder, kName);
    timedOverFile(state, g_save, [&] {
        const auto outcome = dic::save2file(d, g_folder + std::string(kName), g_folder);
        if (!outcome.saved)
            state.SkipWithError("save failed");
    });
}

// The save in its two parts: making the file's text (whole here, where a
// save writes it a piece at a time), and the steps on the file system
// alone (the backup copied, flushed and renamed; the text written, flushed
// and renamed over the dictionary).
void BM_SaveText(benchmark::State &state)
{
    dic::Dictionary d;
    dic::dicladen(d, g_folder, kName);
    timedOverFile(state, g_saveText,
                  [&] { benchmark::DoNotOptimize(dic::dictionaryBytes(d, dic::Encoding::Windows1252)); });
}

void BM_SaveFileSteps(benchmark::State &state)
{
    const std::string bytes = readAll(g_path);
    timedOverFile(state, g_saveFileSteps, [&] {
        int e = os::copyReplacing(g_path, backupPath(g_folder), true);
        os::AtomicFile out(g_path);
        if (e == 0)
            e = out.create(0644);
        if (e == 0 && !os::writeAll(out.fd(), bytes))
            e = errno;
        if (e == 0)
            e = out.commit(true);
        if (e != 0)
            state.SkipWithError("file steps failed");
    });
}

// Writing the bytes to a new file and flushing them. The file of the
// iteration before is removed untimed, so that every iteration measures the
// same work.
void BM_SaveFloor(benchmark::State &state)
{
    const std::string bytes = readAll(g_path);
    const std::string target = g_folder + "floor.dic";
    for (auto _ : state) {
        ::unlink(target.c_str());
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        g_saveFloor = std::min(g_saveFloor, took.count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_fileBytes));
}

} // namespace

int main(int argc, char **argv)
{
    const BenchFolder folder;
    if (!folder.made())
        return 1;
    g_folder = folder.path();
    g_path = g_folder + kName;
    g_smallPath = g_folder + kSmallName;
    {
        const std::string text = dictionaryText(kEntries);
        g_fileBytes = static_cast<double>(text.size());
        std::ofstream(g_path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        const std::string small = dictionaryText(kSmallEntries);
        std::ofstream(g_smallPath, std::ios::binary)
            .write(small.data(), static_cast<std::streamsize>(small.size()));
    }
    std::printf("dictionary: %d entries, %.1f MB\n", kEntries, g_fileBytes / 1e6);

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("PeakMemoryOfLoad", BM_PeakMemoryOfLoad)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    registerTimed("Load", BM_Load, 10);
    registerTimed("LoadFloor", BM_LoadFloor, 20);
    registerTimed("LoadSmall", BM_LoadSmall, 200, benchmark::kMicrosecond);
    registerTimed("LoadSmallFloor", BM_LoadSmallFloor, 200, benchmark::kMicrosecond);
    registerTimed("Save", BM_Save, 5);
    registerTimed("SaveText", BM_SaveText, 5);
    registerTimed("SaveFileSteps", BM_SaveFileSteps, 5);
    registerTimed("SaveFloor", BM_SaveFloor, 10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best load %.1f ms, floor %.1f ms; best save %.1f ms, floor %.1f ms\n", g_load * 1e3,
                g_loadFloor * 1e3, g_save * 1e3, g_saveFloor * 1e3);
    std::printf("best load of %d entries %.2f ms, floor %.2f ms\n", kSmallEntries, g_smallLoad * 1e3,
                g_smallLoadFloor * 1e3);
    std::printf("ratio load_vs_floor %.1f\n", g_load / g_loadFloor);
    std::printf("ratio load_5000_vs_floor %.1f\n", g_smallLoad / g_smallLoadFloor);
    std::printf("ratio save_vs_floor %.1f\n", g_save / g_saveFloor);
    std::printf("ratio memory_vs_file %.1f\n", g_memoryRatio);
    // For comparison, not targets.
    std::printf("ratio save_text_vs_floor %.1f\n", g_saveText / g_saveFloor);
    std::printf("ratio save_file_steps_vs_floor %.1f\n", g_saveFileSteps / g_saveFloor);
    std::printf("ratio save_vs_file_steps %.1f\n", g_save / g_saveFileSteps);
    return 0;
}
