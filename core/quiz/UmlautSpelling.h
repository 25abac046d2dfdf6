#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// A text as judging compares it, in which some letters may be written or
// left out: with accents ignored, "ü" is "u" followed by an optional "e", so
// that it matches "ü", "u" and "ue" alike, while a plain "ue" stays two
// letters. Likewise "ä" and "ö".
struct Spelling
{
    std::u32string chars;
    std::vector<bool> optional; // one per character of chars

    // Characters as the rules count them: an optional letter is not one.
    std::size_t length() const;
    bool hasOptional() const;
};

// Whether `typed` is `term`, some optional letters of either written, the
// others left out.
bool spellsTheSame(const Spelling &typed, const Spelling &term);

// Whether `typed` is a contiguous part of `term` in that sense.
bool spellsAPartOf(const Spelling &typed, const Spelling &term);

// Which optional letters of each to write so that the two are the fewest
// typos apart: for each character of typed and of term, whether it is kept.
// Every character that is not optional is kept.
struct Keeping
{
    std::vector<bool> typed, term;
};
Keeping closestSpellings(const Spelling &typed, const Spelling &term);

} // namespace quiz
