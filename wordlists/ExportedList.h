#pragma once

#include "DictionaryState.h"

#include <string>
#include <string_view>

namespace wordlists {

// A dictionary on its way out to another program: its name, labels and
// entries as its file holds them. Texts are UTF-8.
struct ExportedList
{
    std::string title;  // the dictionary's file name without its ending
    std::string label1; // brackets included, as in the file's header
    std::string label2;
    Wortliste entries;
};

// An entry's description as every format writes it. A dictionary file holds
// a blank where an entry with a picture has no description, as a field the
// picture's field can follow; the other program would show that blank as a
// description, so a description of blanks only goes out empty.
inline std::string_view exportedDescription(const wortrec &entry)
{
    const std::string_view inf = entry.inf;
    return inf.find_first_not_of(' ') == std::string_view::npos ? std::string_view() : inf;
}

} // namespace wordlists
