// The learning journal against the floor of the same file work done raw:
// reading a journal of a million answers and computing every entry's box
// against reading the file and counting its lines with memchr; recording one
// answer against appending the same line with write and fdatasync.
// Ends with the ratio lines bench/run collects.

#include "BenchFolder.h"
#include "BestTime.h"
#include "JournalFigures.h"
#include "JournalFile.h"
#include "LineCountFloor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 100'000;
constexpr int kLines = 1'000'000;

std::string g_folder; // with trailing "/"
std::string g_journal;
Wortliste g_worte;
double g_read = 1e9, g_readFloor = 1e9, g_record = 1e9, g_recordFloor = 1e9;

std::string term(std::mt19937 &random)
{
    std::string t;
    const int length = std::uniform_int_distribution<int>(5, 12)(random);
    for (int i = 0; i < length; ++i)
        t.push_back(static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random)));
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
        t += "\xC3\xA4"; // ä
    return t;
}

// A dictionary of kEntries entries and a year of answers to them, in time
// order as a journal grows, both directions, mostly right.
void makeJournal()
{
    std::mt19937 random(20261217);
    for (int i = 0; i < kEntries; ++i)
        g_worte.push_back({term(random), term(random), "", ""});
    std::string text(journal::kHeader);
    journal::Instant time = *journal::parseTime("2026-01-01T08:00:00+01:00");
    for (int i = 0; i < kLines; ++i) {
        time += std::uniform_int_distribution<int>(1, 60)(random);
        const wortrec &w =
            g_worte[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, kEntries - 1)(random))];
        const int pick = std::uniform_int_distribution<int>(0, 9)(random);
        const auto result = pick < 6   ? journal::Result::Right
                            : pick < 8 ? journal::Result::AlmostRight
                                       : journal::Result::Wrong;
        const auto direction = pick % 2 == 0 ? journal::Direction::First : journal::Direction::Second;
        text += journal::formatLine({time, direction, result, w.s1, w.s2}, 3600);
    }
    std::ofstream(g_journal, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("journal: %d lines, %.1f MB, %d entries\n", kLines, static_cast<double>(text.size()) / 1e6,
                kEntries);
}

void BM_ReadJournal(benchmark::State &state)
{
    timed(state, g_read, [] {
        journal::Replay replay(journal::systemClock());
        if (journal::readJournal(g_journal, replay) != 0)
            std::abort();
        benchmark::DoNotOptimize(journal::entriesPerBox(replay, g_worte, journal::Direction::First));
        benchmark::DoNotOptimize(journal::entriesPerBox(replay, g_worte, journal::Direction::Second));
    });
}

void BM_ReadJournalFloor(benchmark::State &state)
{
    std::string buffer(1 << 16, '\0');
    timed(state, g_readFloor, [&] { readAndCountLines(g_journal, buffer); });
}

journal::Line g_answer{*journal::parseTime("2026-12-17T20:30:05Z"), journal::Direction::First,
                       journal::Result::Right, "Haustür", "front door"};

void BM_Record(benchmark::State &state)
{
    const std::string path = g_folder + "record.lernstand";
    journal::recordAnswer(path, g_answer, 3600); // made and header written untimed
    timed(state, g_record, [&] {
        if (journal::recordAnswer(path, g_answer, 3600) != 0)
            std::abort();
    });
}

void BM_RecordFloor(benchmark::State &state)
{
    const std::string path = g_folder + "floor.lernstand";
    const std::string line = journal::formatLine(g_answer, 3600);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    timed(state, g_recordFloor, [&] {
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
            ::fdatasync(fd) != 0)
            std::abort();
    });
    ::close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    // Record and its floor share the folder, so both flush to the same file
    // system.
    const BenchFolder folder;
    if (!folder.made())
        return 1;
    g_folder = folder.path();
    g_journal = g_folder + "bench.lernstand";
    makeJournal();

    benchmark::Initialize(&argc, argv);
    registerTimed("ReadJournal", BM_ReadJournal, 5);
    registerTimed("ReadJournalFloor", BM_ReadJournalFloor, 20);
    registerTimed("Record", BM_Record, 200, benchmark::kMicrosecond);
    registerTimed("RecordFloor", BM_RecordFloor, 200, benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("best read of the journal with every box %.1f ms, floor %.1f ms\n", g_read * 1e3,
                g_readFloor * 1e3);
    std::printf("best record %.1f us, floor %.1f us\n", g_record * 1e6, g_recordFloor * 1e6);
    std::printf("ratio journal_vs_floor %.1f\n", g_read / g_readFloor);
    std::printf("ratio record_vs_fdatasync %.1f\n", g_record / g_recordFloor);
    return 0;
}
