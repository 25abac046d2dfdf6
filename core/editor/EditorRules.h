#pragma once

#include <string_view>

// Rules of the dictionary editor that do not need a window.
namespace editor {

inline constexpr std::string_view kLabelsRefused = "Bitte Sprachbezeichnungen in eckigen Klammern eingeben!";
inline constexpr std::string_view kDeleteQuestion =
    "Aktuellen Datensatz löschen?\n\r(wird erstmal nur geleert, leere Datensatätze werden dann nicht mit "
    "gespeichert)";

// A language label is at least three characters long, begins with "[" and
// ends with "]": the header of the file is recognised by its brackets.
bool isSprachbezeichnung(std::string_view label);

} // namespace editor
