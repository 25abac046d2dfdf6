#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// What every benchmark program does around its runs: a folder of its own for
// the files it measures, and runs timed by the program itself.

// A fresh folder under /tmp, removed with everything in it when the program
// ends. path() ends in "/"; it is empty when no folder could be made.
class BenchFolder
{
  public:
    BenchFolder()
    {
        char pattern[] = "/tmp/merkulon-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            m_path = std::string(pattern) + "/";
    }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;
    ~BenchFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }

    bool made() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }

  private:
    std::string m_path;
};

// A benchmark of a fixed number of iterations, each timed by the benchmark
// itself (State::SetIterationTime), as the ratio lines compare best times.
inline void registerTimed(const char *name, void (*function)(benchmark::State &), int iterations,
                          benchmark::TimeUnit unit = benchmark::kMillisecond)
{
    benchmark::RegisterBenchmark(name, function)->Iterations(iterations)->UseManualTime()->Unit(unit);
}
