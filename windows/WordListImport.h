#pragma once

#include <optional>
#include <string>

class Dialogs;
class QWidget;

// A dictionary made from another program's word list.
struct ImportedDictionary
{
    std::string fileName; // in the program folder
    std::string summary;  // the information that says what was taken over
};

// "importieren": asks for a word list and reads it (a file it cannot use gets
// its warning before any question), asks whether a table's first row names
// the languages where nothing in it shows that, asks for the new
// dictionary's name as "neu anl." does, proposing the file's base name, and
// writes the dictionary into the program folder. Nothing when the user
// cancelled or a warning said why nothing was written.
std::optional<ImportedDictionary> importWordList(Dialogs &dialogs, QWidget *parent,
                                                 const std::string &programFolder);
