#include "Typo.h"

#include <algorithm>

namespace quiz {

std::optional<Typo> oneTypo(std::u32string_view typed, std::u32string_view term)
{
    // Where they part: a typo at a later place would leave this one a
    // difference too. Whatever the typo, it can be taken to begin here.
    const std::size_t shorter = std::min(typed.size(), term.size());
    std::size_t i = 0;
    while (i < shorter && typed[i] == term[i])
        ++i;
    if (typed.size() == term.size()) {
        if (i == term.size())
            return std::nullopt; // equal
        if (typed.substr(i + 1) == term.substr(i + 1))
            return Typo{Typo::Kind::Different, i};
        if (i + 1 < term.size() && typed[i] == term[i + 1] && typed[i + 1] == term[i] &&
            typed.substr(i + 2) == term.substr(i + 2))
            return Typo{Typo::Kind::Swapped, i};
        return std::nullopt;
    }
    if (typed.size() + 1 == term.size() && typed.substr(i) == term.substr(i + 1))
        return Typo{Typo::Kind::Missing, i};
    if (typed.size() == term.size() + 1 && typed.substr(i + 1) == term.substr(i))
        return Typo{Typo::Kind::Extra, i};
    return std::nullopt;
}

} // namespace quiz
