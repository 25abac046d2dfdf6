#include "Shuffle.h"

#include <chrono>
#include <utility>

namespace quiz {

std::uint32_t Zufall::below(std::uint32_t n)
{
    m_seed = m_seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_seed) * n) >> 32);
}

std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(now).count() % 86'400'000);
}

void mischen(Wortliste &worte, Zufall &zufall)
{
    const auto count = static_cast<std::uint32_t>(worte.size());
    if (count < 2)
        return; // a single entry would redraw forever
    for (std::uint32_t swap = 0; swap < count; ++swap) {
        std::uint32_t i = zufall.below(count);
        std::uint32_t j = zufall.below(count);
        while (i == j) {
            i = zufall.below(count);
            j = zufall.below(count);
        }
        std::swap(worte[i], worte[j]);
    }
}

} // namespace quiz
