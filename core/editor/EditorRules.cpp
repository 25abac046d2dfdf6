/*
 * Decides two questions for the dictionary editor: whether the entries or labels on screen differ
 * from the saved ones, and whether a label is properly bracketed.
 */
#include "EditorRules.h"

#include "Text.h"

namespace editor {

bool isSprachbezeichnung(std::string_view label)
{
    // The length test comes first because front() and back() need a non-empty view.
    return text::charCount(label) >= 3 && label.front() == '[' && label.back() == ']';
}

bool hasUnsavedChanges(const Wortliste &entries, std::size_t shownIndex, const wortrec &shown,
                       std::string_view label1, std::string_view label2, const SavedDictionary &saved)
{
    if (label1 != saved.label1 || label2 != saved.label2)
        return true;
    const auto isEntry = [](const wortrec &w) {
        return !w.s1.empty() || !w.s2.empty() || !w.inf.empty() || !w.pic.empty();
    };
    // Both lists walked side by side, passing over the empty entries of each.
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        const wortrec *now = nullptr;
        for (; i < entries.size() && now == nullptr; ++i) {
            // The fields on screen replace the stored entry at shownIndex, so typed text counts at
            // once.
            const wortrec &w = i == shownIndex ? shown : entries[i];
            if (isEntry(w))
                now = &w;
        }
        const wortrec *before = nullptr;
        for (; j < saved.entries.size() && before == nullptr; ++j) {
            if (isEntry(saved.entries[j]))
                before = &saved.entries[j];
        }
        // One list has run out: two nulls mean equal, one null means the other has an entry left.
        if (now == nullptr || before == nullptr)
            return now != before;
        if (*now != *before)
            return true;
    }
}

} // namespace editor
