#pragma once

#include "DictionaryState.h"

#include <cstddef>
#include <string>
#include <string_view>

// Rules of the dictionary editor that do not need a window.
namespace editor {

inline constexpr std::string_view kLabelsRefused = "Bitte Sprachbezeichnungen in eckigen Klammern eingeben!";
inline constexpr std::string_view kDeleteQuestion =
    "Aktuellen Datensatz löschen?\n\r(wird erstmal nur geleert, leere Datensatätze werden dann nicht mit "
    "gespeichert)";

inline constexpr std::string_view kDiscardQuestion = "Die Änderungen wurden nicht gespeichert. Verwerfen?";

// The dictionary as the editor last loaded or saved it, to tell on closing
// whether edits would be lost.
struct SavedDictionary
{
    Wortliste entries;
    std::string label1, label2;
};

// Whether the entries, with the one at shownIndex as its fields show it, or
// the labels differ from `saved`. An entry with every field empty is none:
// "neu" begins one so, "löschen" leaves one so, and "speichern" writes
// neither. A field typed back to what it held is no change.
bool hasUnsavedChanges(const Wortliste &entries, std::size_t shownIndex, const wortrec &shown,
                       std::string_view label1, std::string_view label2, const SavedDictionary &saved);

// A language label is at least three characters long, begins with "[" and
// ends with "]": the header of the file is recognised by its brackets.
bool isSprachbezeichnung(std::string_view label);

} // namespace editor
