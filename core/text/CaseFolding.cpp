/*
 * Folds letter case, by arithmetic for ASCII and otherwise by binary search in a table that has to
 * be sorted by `from`. Characters without an entry stay as they are.
 */
#include "CaseFolding.h"

#include "Utf8.h"

#include <algorithm>

namespace text {

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    const std::span<const CaseFold> table = caseFoldTable();
    const auto found = std::lower_bound(table.begin(), table.end(), c,
                                        [](const CaseFold &f, char32_t x) { return f.from < x; });
    return found != table.end() && found->from == c ? found->to : c;
}

std::string foldCase(std::string_view utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const std::size_t start = i;
        char32_t c = 0;
        // Either way nextCodePoint moves i on; bytes that do not decode are copied unchanged.
        if (text::nextCodePoint(utf8Text, i, c))
            text::appendCodePoint(out, foldCase(c));
        else
            out.append(utf8Text.substr(start, i - start));
    }
    return out;
}

} // namespace text
