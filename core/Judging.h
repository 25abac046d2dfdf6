#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// Lenient judging: trimmed, a-z upper-cased; terms shorter than six
// characters must match exactly, longer answers may be a part of the term.
bool bewerten(std::string_view answer, std::string_view expected);

// The share of right answers with one decimal, exact halves upward: "66.7".
// "--" when nothing has been answered.
std::string leistungText(std::int32_t richtig, std::int32_t falsch);

} // namespace quiz
