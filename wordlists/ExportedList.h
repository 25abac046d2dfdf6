#pragma once

#include "DictionaryState.h"

#include <string>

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

} // namespace wordlists
