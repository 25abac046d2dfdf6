/*
 * Finds a character's accent fold by binary search, which needs the table sorted by `from`; ASCII
 * and characters without an entry give null.
 */
#include "AccentFolding.h"

#include <algorithm>

namespace text {

const AccentFold *foldAccents(char32_t c)
{
    if (c < 0x80)
        return nullptr;
    const std::span<const AccentFold> table = accentFoldTable();
    const auto found = std::lower_bound(table.begin(), table.end(), c,
                                        [](const AccentFold &f, char32_t x) { return f.from < x; });
    return found != table.end() && found->from == c ? &*found : nullptr;
}

} // namespace text
