#include "Correction.h"

#include "AccentFolding.h"
#include "CaseFolding.h"
#include "Text.h"
#include "Utf8.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace journal {

namespace {

// How far apart two terms may be, in characters, for a correction.
constexpr std::size_t kMostLettersChanged = 2;

// The characters of a UTF-8 text; a byte that is not UTF-8 stands for itself,
// apart from every character.
std::u32string charactersOf(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        char32_t c = 0;
        if (!text::nextCodePoint(utf8, i, c))
            c = 0xDC00 + static_cast<unsigned char>(utf8[start]);
        out += c;
    }
    return out;
}

// The text as "Akzente ignorieren" compares it: without accents and with
// every letter's case folded.
std::u32string folded(std::string_view utf8)
{
    std::u32string out;
    for (const char32_t c : charactersOf(utf8)) {
        if (const text::AccentFold *plain = text::foldAccents(c)) {
            for (const char letter : plain->to)
                out += text::foldCase(static_cast<unsigned char>(letter));
        } else {
            out += text::foldCase(c);
        }
    }
    return out;
}

// The edit distance between a and b (characters added, left out or
// replaced) when it is at most kMostLettersChanged.
bool fewLettersApart(std::string_view utf8A, std::string_view utf8B)
{
    const std::u32string a = charactersOf(utf8A);
    const std::u32string b = charactersOf(utf8B);
    const std::size_t lengthDifference = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (lengthDifference > kMostLettersChanged)
        return false;
    // One row of the distance table at a time.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= kMostLettersChanged;
}

} // namespace

bool isCorrection(std::string_view oldS1, std::string_view oldS2, std::string_view newS1,
                  std::string_view newS2)
{
    if (oldS1 == newS1 && oldS2 == newS2)
        return false;
    if (text::trimView(newS1).empty() || text::trimView(newS2).empty())
        return false;
    if (folded(oldS1) == folded(newS1) || folded(oldS2) == folded(newS2))
        return true;
    return fewLettersApart(oldS1, newS1) && fewLettersApart(oldS2, newS2);
}

std::vector<Rename> correctionsOf(const Replay &replay, std::span<const EntryChange> changes, Instant time)
{
    std::vector<Rename> renames;
    for (const auto &[before, after] : changes) {
        if (!isCorrection(before.s1, before.s2, after.s1, after.s2) || !replay.knows(before.s1, before.s2))
            continue;
        Rename rename{time, before.s1, before.s2, after.s1, after.s2};
        // Entries with the same terms share one history: one line moves it.
        if (std::find(renames.begin(), renames.end(), rename) == renames.end())
            renames.push_back(std::move(rename));
    }
    return renames;
}

} // namespace journal
