#include "Judging.h"

#include "AccentFolding.h"
#include "CaseFolding.h"
#include "Text.h"
#include "Typo.h"
#include "UmlautSpelling.h"
#include "Utf8.h"

#include <optional>

namespace quiz {

namespace {

// Typos are forgiven only in words this long, on both sides: in shorter
// ones a single typo makes another word too often.
constexpr std::size_t kShortestForgivenWord = 5;

// A text as judging compares it: trimmed, every letter case folded and, with
// the option, without accents; with the index of the character of the text
// as stored that each of its characters comes from.
struct Folded
{
    Spelling spelling;
    std::vector<std::size_t> from;
};

// Umlauts are written "ae", "oe", "ue" where a keyboard lacks them: without
// accents their base letter may be followed by an "e".
bool isUmlaut(char32_t c)
{
    switch (c) {
    case U'ä':
    case U'ö':
    case U'ü':
    case U'Ä':
    case U'Ö':
    case U'Ü':
        return true;
    default:
        return false;
    }
}

Folded folded(std::string_view stored, bool ignoreAccents)
{
    Folded out;
    const std::string_view trimmed = text::trimView(stored);
    // Trimming removes single-byte characters only.
    std::size_t index = static_cast<std::size_t>(trimmed.data() - stored.data());
    const auto add = [&](char32_t c, bool optional) {
        out.spelling.chars += text::foldCase(c);
        out.spelling.optional.push_back(optional);
        out.from.push_back(index);
    };
    for (std::size_t i = 0; i < trimmed.size(); ++index) {
        const std::size_t start = i;
        char32_t c = 0;
        if (!text::nextCodePoint(trimmed, i, c)) {
            // A byte that is not UTF-8 stands for itself, apart from every
            // character (surrogates never come out of text::nextCodePoint).
            c = 0xDC00 + static_cast<unsigned char>(trimmed[start]);
        }
        const text::AccentFold *plain = ignoreAccents ? text::foldAccents(c) : nullptr;
        if (plain == nullptr) {
            add(c, false);
            continue;
        }
        // Without its accents a letter is one or two letters a to z, whose
        // case still has to be folded ("É" is "E", then "e"); a mark is none.
        for (const char letter : plain->to)
            add(static_cast<unsigned char>(letter), false);
        if (isUmlaut(c))
            add(U'e', true);
    }
    return out;
}

// The text with only the optional letters `keep` names written: plain, as
// the typo rule compares it.
Folded written(const Folded &text, const std::vector<bool> &keep)
{
    Folded out;
    for (std::size_t k = 0; k < keep.size(); ++k) {
        if (!keep[k])
            continue;
        out.spelling.chars += text.spelling.chars[k];
        out.spelling.optional.push_back(false);
        out.from.push_back(text.from[k]);
    }
    return out;
}

bool rightByTheRule(const Spelling &answer, const Spelling &expected, bool wholeAnswersOnly)
{
    // Characters as typed and stored: an umlaut is one, however it is matched.
    const std::size_t answerLength = answer.length();
    const std::size_t expectedLength = expected.length();
    if (answerLength == 0 || expectedLength == 0)
        return false;
    const bool whole = wholeAnswersOnly || answerLength < 6 || expectedLength < 6;
    if (answer.hasOptional() || expected.hasOptional())
        return whole ? spellsTheSame(answer, expected) : spellsAPartOf(answer, expected);
    if (whole)
        return answer.chars == expected.chars;
    return std::u32string_view(expected.chars).find(answer.chars) != std::u32string_view::npos;
}

// The typo that makes the answer almost right, with the term as written
// against it (every umlaut the way that comes closest to the answer).
struct ForgivenTypo
{
    Typo typo;
    Folded term;
};

std::optional<ForgivenTypo> forgivenTypo(const Folded &answer, const Folded &expected)
{
    if (answer.spelling.length() < kShortestForgivenWord ||
        expected.spelling.length() < kShortestForgivenWord)
        return std::nullopt;
    if (!answer.spelling.hasOptional() && !expected.spelling.hasOptional()) {
        const std::optional<Typo> typo = oneTypo(answer.spelling.chars, expected.spelling.chars);
        if (!typo)
            return std::nullopt;
        return ForgivenTypo{*typo, expected};
    }
    const Keeping keeping = closestSpellings(answer.spelling, expected.spelling);
    Folded term = written(expected, keeping.term);
    const std::optional<Typo> typo =
        oneTypo(written(answer, keeping.typed).spelling.chars, term.spelling.chars);
    if (!typo)
        return std::nullopt;
    return ForgivenTypo{*typo, std::move(term)};
}

// Where the term differs by the typo forgiven, back in the characters of
// the term as stored; "ß" folds to two, and is one place.
std::vector<std::size_t> placesOf(const ForgivenTypo &forgiven)
{
    const Typo *typo = &forgiven.typo;
    const Folded &term = forgiven.term;
    std::vector<std::size_t> folds; // in the folded term
    switch (typo->kind) {
    case Typo::Kind::Different:
    case Typo::Kind::Missing:
        folds = {typo->at};
        break;
    case Typo::Kind::Swapped:
        folds = {typo->at, typo->at + 1};
        break;
    case Typo::Kind::Extra:
        if (typo->at > 0)
            folds.push_back(typo->at - 1);
        if (typo->at < term.spelling.chars.size())
            folds.push_back(typo->at);
        break;
    }
    std::vector<std::size_t> places;
    for (const std::size_t f : folds) {
        if (places.empty() || places.back() != term.from[f])
            places.push_back(term.from[f]);
    }
    return places;
}

} // namespace

bool bewerten(std::string_view answer, std::string_view expected)
{
    return bewerten(answer, expected, JudgingOptions{}).verdict == Verdict::Right;
}

Judgement bewerten(std::string_view answer, std::string_view expected, const JudgingOptions &options)
{
    const Folded a = folded(answer, options.ignoreAccents);
    const Folded e = folded(expected, options.ignoreAccents);
    if (rightByTheRule(a.spelling, e.spelling, options.wholeAnswersOnly))
        return {Verdict::Right, {}};
    if (options.forgiveTypos) {
        if (const std::optional<ForgivenTypo> forgiven = forgivenTypo(a, e))
            return {Verdict::AlmostRight, placesOf(*forgiven)};
    }
    return {Verdict::Wrong, {}};
}

std::string leistungText(std::int32_t richtig, std::int32_t falsch)
{
    const std::int64_t total = static_cast<std::int64_t>(richtig) + falsch;
    if (total <= 0)
        return "--";
    // Tenths of a percent, rounded half upward on the exact value: 1 of 16 is
    // 6.25 % and gives 6.3, where a binary float would say 6.2 for 0.15-ish
    // values such as 3 of 2000.
    const std::int64_t tenths = (static_cast<std::int64_t>(richtig) * 2000 + total) / (2 * total);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace quiz
