#pragma once

#include "DictionaryState.h"

#include <string>
#include <string_view>

// Finding entries by a typed text, the way "Akzente ignorieren" compares:
// letter case and accents do not count ("é" is "e", "Ä" is "a", "ß" is "ss").
namespace table {

// A text folded for finding: every letter case folded and without accents,
// as UTF-8. Bytes that are not UTF-8 stay as they are.
std::string foldedForFinding(std::string_view utf8);

// A text to find, folded once, tested against many entries. Testing reuses
// a buffer, so one finder serves one thread.
class TextFinder
{
  public:
    explicit TextFinder(std::string_view typed);

    // An empty text is found in everything.
    bool empty() const { return m_needle.empty(); }
    // Whether the folded text holds the folded typed text.
    bool foundIn(std::string_view utf8) const;
    // Whether one of the entry's four texts holds it.
    bool foundIn(const wortrec &entry) const;
    // Whether everything this finder finds, `wider` finds too: then a search
    // narrowed from `wider` need only look at what `wider` found.
    bool narrows(const TextFinder &wider) const;

  private:
    std::string m_needle;
    mutable std::string m_buffer;
};

} // namespace table
