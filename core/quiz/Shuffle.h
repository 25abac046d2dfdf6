#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace quiz {

// The generator the original program used: 32-bit linear congruential,
// seed = seed * 134775813 + 1 before every draw, a draw below n being the
// upper half of the 64-bit product seed * n.
class Random
{
  public:
    explicit Random(std::uint32_t seed) : m_seed(seed) {}
    std::uint32_t below(std::uint32_t n);
    std::uint32_t seed() const { return m_seed; }

  private:
    std::uint32_t m_seed;
};

// Milliseconds since midnight, UTC: the seed of every quiz.
using Clock = std::function<std::uint32_t()>;
std::uint32_t utcMillisecondsOfDay();

// Exactly count swaps of two different items, count being the number of
// items; a pair i == j is drawn again. Shuffles the entries of a dictionary
// as well as the indexes of the entries a round asks.
template <typename List> void shuffleBySwaps(List &list, Random &random)
{
    const auto count = static_cast<std::uint32_t>(list.size());
    if (count < 2)
        return; // a single item would redraw forever
    for (std::uint32_t swap = 0; swap < count; ++swap) {
        std::uint32_t i = random.below(count);
        std::uint32_t j = random.below(count);
        while (i == j) {
            i = random.below(count);
            j = random.below(count);
        }
        std::swap(list[i], list[j]);
    }
}

} // namespace quiz
