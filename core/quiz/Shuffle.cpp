/*
 * Supplies the random draws for shuffling and a time of day to seed them with.
 */
#include "Shuffle.h"

#include <chrono>

namespace quiz {

std::uint32_t Random::below(std::uint32_t n)
{
    m_seed = m_seed * 134775813u + 1u;
    // Scales the seed to 0..n-1: seed 0x80000000 with n = 10 gives 5.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_seed) * n) >> 32);
}

std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(now).count() % 86'400'000);
}

} // namespace quiz
