/*
 * Folds the typed text once and each text searched in the same way, then looks for the one as a
 * plain substring of the other. Both sides have to go through appendFolded, or equal words would
 * no longer match.
 */
#include "TextFinder.h"

#include "AccentFolding.h"
#include "CaseFolding.h"
#include "Utf8.h"

namespace table {

namespace {

void appendFolded(std::string &out, std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char byte = static_cast<unsigned char>(utf8[i]);
        // Most texts are mostly ASCII: those letters only change their case.
        if (byte < 0x80) {
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            ++i;
            continue;
        }
        const std::size_t start = i;
        char32_t c = 0;
        if (!text::nextCodePoint(utf8, i, c)) {
            // nextCodePoint has moved i past the bytes it could not decode; they are copied as
            // they stand.
            out.append(utf8.substr(start, i - start));
            continue;
        }
        // The accents go first, as judging does: "É" is "E", then "e".
        if (const text::AccentFold *plain = text::foldAccents(c)) {
            for (const char letter : plain->to)
                out += static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
            continue;
        }
        const char32_t folded = text::foldCase(c);
        // Accents are looked up a second time, now for the case-folded character; one without an
        // entry is appended as folded.
        const text::AccentFold *plain = text::foldAccents(folded);
        if (plain != nullptr)
            out.append(plain->to);
        else
            text::appendCodePoint(out, folded);
    }
}

} // namespace

std::string foldedForFinding(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    appendFolded(out, utf8);
    return out;
}

TextFinder::TextFinder(std::string_view typed) : m_needle(foldedForFinding(typed)) {}

bool TextFinder::foundIn(std::string_view utf8) const
{
    if (m_needle.empty())
        return true;
    // Clearing rather than making a new string lets the buffer's memory serve the next text.
    m_buffer.clear();
    appendFolded(m_buffer, utf8);
    return m_buffer.find(m_needle) != std::string::npos;
}

bool TextFinder::foundIn(const wortrec &entry) const
{
    // Each field is searched on its own, so a match cannot run from one into the next.
    return foundIn(entry.s1) || foundIn(entry.s2) || foundIn(entry.inf) || foundIn(entry.pic);
}

bool TextFinder::narrows(const TextFinder &wider) const
{
    // A text that holds "haus" also holds "hau", so "haus" narrows "hau"; every finder narrows an
    // empty one.
    return m_needle.find(wider.m_needle) != std::string::npos;
}

} // namespace table
