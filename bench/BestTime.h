#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

// Runs work once per iteration, reports its wall time as the iteration's
// time and keeps the best in seconds: the ratio lines compare best times.
template <typename Work> void timed(benchmark::State &state, double &best, Work &&work)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        best = std::min(best, took.count());
    }
}
