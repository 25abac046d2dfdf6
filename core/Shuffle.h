#pragma once

#include "DictionaryState.h"

#include <cstdint>
#include <functional>

namespace quiz {

// The generator the original program used: 32-bit linear congruential,
// seed = seed * 134775813 + 1 before every draw, a draw below n being the
// upper half of the 64-bit product seed * n.
class Zufall
{
  public:
    explicit Zufall(std::uint32_t seed) : m_seed(seed) {}
    std::uint32_t below(std::uint32_t n);
    std::uint32_t seed() const { return m_seed; }

  private:
    std::uint32_t m_seed;
};

// Milliseconds since midnight, UTC: the seed of every quiz.
using Clock = std::function<std::uint32_t()>;
std::uint32_t utcMillisecondsOfDay();

// Exactly count swaps of two different entries, count being the number of
// entries; a pair i == j is drawn again.
void mischen(Wortliste &worte, Zufall &zufall);

} // namespace quiz
