#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

enum class Verdict {
    Wrong,
    Right,
    AlmostRight, // wrong by the rule, but only one typo from the term: counts as right
};

// How leniently answers are judged beyond the rule, and whether the rule's
// leniency for parts holds; all off unless the user turns them on.
struct JudgingOptions
{
    bool ignoreAccents = false; // "Akzente ignorieren": é = e, ü = u or ue, ß = ss ...
    bool forgiveTypos = false;  // "Tippfehler verzeihen"
    // "Nur ganze Antworten": an answer must be the whole term, however long
    // both are; a part of it is wrong, case and the two options above apply.
    bool wholeAnswersOnly = false;

    bool operator==(const JudgingOptions &) const = default;
};

// Lenient judging: both trimmed and compared ignoring the case of every
// letter (ä = Ä, é = É; ß stays ß); terms shorter than six characters must
// match exactly, longer answers may be a part of the term.
bool bewerten(std::string_view answer, std::string_view expected);

// An answer judged: the verdict and, for an answer almost right, where the
// term differs, as indexes of its characters (code points of the text as
// stored, untrimmed): the character typed differently or left out, both
// swapped, or the two around one typed too many.
struct Judgement
{
    Verdict verdict = Verdict::Wrong;
    std::vector<std::size_t> places; // empty unless almost right

    bool operator==(const Judgement &) const = default;
};

// The same rule with the options: whole answers only drops the leniency for
// parts of six characters or more; ignoring accents folds answer and term
// before the rule, an umlaut on either side matching its base letter with or
// without an "e" on the other ("Schluessel" and "Schlussel" for "Schlüssel",
// "Müller" for "Mueller"), while the rule counts it as one character;
// forgiving typos makes an answer the rule judges wrong almost right when it
// is one typo from the whole term and both have at least five characters.
Judgement bewerten(std::string_view answer, std::string_view expected, const JudgingOptions &options);

// The share of right answers with one decimal, exact halves upward: "66.7".
// "--" when nothing has been answered.
std::string leistungText(std::int32_t richtig, std::int32_t falsch);

} // namespace quiz
