#pragma once

#include <string>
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

// TAB, CR and LF would split a field or a line of the file, so a field holds
// blanks in their place.
std::string einzeilig(std::string_view field);
bool isEinzeilig(std::string_view field);

} // namespace editor

// Rules for a new dictionary's file name.
namespace neuesdic {

inline constexpr std::string_view kTitle = "neues Dic anlegen";
inline constexpr std::string_view kPrompt = "Bitte Namen eingeben:";
inline constexpr std::string_view kPreset = "neues_Dic";
inline constexpr int kMaxLength = 255;
inline constexpr std::string_view kExtension = ".dic";
inline constexpr std::string_view kExists = "Ein DIC mit diesem Namen existiert bereits!";
inline constexpr std::string_view kInvalidName = "Ungültiger Dateiname";

// The typed name must name a file directly in the program folder: no
// separator ("/", or "\" that names folders elsewhere) and no NUL, which
// would cut the name short. With ".dic" appended, "." and ".." are plain
// file names.
bool isSafeName(std::string_view typed);

// The typed name with ".dic" appended, whatever it ends with already.
std::string fileName(std::string_view typed);

} // namespace neuesdic
