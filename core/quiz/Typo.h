#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quiz {

// The one slip of the finger that tells a typed word from the term: one
// character different, one left out, one too many, or two neighbours swapped
// (an optimal string alignment distance of exactly 1).
struct Typo
{
    enum class Kind { Different, Missing, Extra, Swapped };
    Kind kind = Kind::Different;
    // The index in the term of the character typed differently or left out,
    // of the first of the two swapped, or of the character before which the
    // extra one was typed (the term's length when it was typed at the end).
    std::size_t at = 0;
};

// The typo between `typed` and `term`; nullopt when they are equal or further
// apart than one typo.
std::optional<Typo> oneTypo(std::u32string_view typed, std::u32string_view term);

} // namespace quiz
