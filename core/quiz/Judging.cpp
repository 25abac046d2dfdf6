#include "Judging.h"

#include "AccentFolding.h"
#include "CaseFolding.h"
#include "Text.h"
#include "Typo.h"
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
    std::u32string chars;
    std::vector<std::size_t> from;
};

Folded folded(std::string_view stored, bool ignoreAccents)
{
    Folded out;
    const std::string_view trimmed = text::trimView(stored);
    // Trimming removes single-byte characters only.
    std::size_t index = static_cast<std::size_t>(trimmed.data() - stored.data());
    const auto add = [&](char32_t c) {
        out.chars += text::foldCase(c);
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
            add(c);
            continue;
        }
        // Without its accents a letter is one or two letters a to z, whose
        // case still has to be folded ("É" is "E", then "e"); a mark is none.
        for (const char letter : plain->to)
            add(static_cast<unsigned char>(letter));
    }
    return out;
}

bool rightByTheRule(std::u32string_view answer, std::u32string_view expected)
{
    if (answer.empty() || expected.empty())
        return false;
    if (answer.size() < 6 || expected.size() < 6)
        return answer == expected;
    return expected.find(answer) != std::u32string_view::npos;
}

std::optional<Typo> forgivenTypo(std::u32string_view answer, std::u32string_view expected)
{
    if (answer.size() < kShortestForgivenWord || expected.size() < kShortestForgivenWord)
        return std::nullopt;
    return oneTypo(answer, expected);
}

// Where the folded term differs by the typo, back in the characters of the
// term as stored; "ß" folds to two, and is one place.
std::vector<std::size_t> placesOf(const Typo &typo, const Folded &term)
{
    std::vector<std::size_t> folds;
    switch (typo.kind) {
    case Typo::Kind::Different:
    case Typo::Kind::Missing:
        folds = {typo.at};
        break;
    case Typo::Kind::Swapped:
        folds = {typo.at, typo.at + 1};
        break;
    case Typo::Kind::Extra:
        if (typo.at > 0)
            folds.push_back(typo.at - 1);
        if (typo.at < term.chars.size())
            folds.push_back(typo.at);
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
    if (rightByTheRule(a.chars, e.chars))
        return {Verdict::Right, {}};
    if (options.forgiveTypos) {
        if (const std::optional<Typo> typo = forgivenTypo(a.chars, e.chars))
            return {Verdict::AlmostRight, placesOf(*typo, e)};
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
