#pragma once

#include <string_view>

// What the user is told when a file gives no word list. Line breaks are
// written "\n\r", as in all of the program's messages.
namespace wordlists {

// Followed by the failure's description ("Datei nicht gefunden").
inline constexpr std::string_view kReadFailed = "Fehler beim Einlesen der Wortliste!\n\r";
inline constexpr std::string_view kTooLarge = "Die Datei ist zu groß für eine Wortliste (mehr als 256 MB)!";
inline constexpr std::string_view kUnknownFormat =
    "Unbekanntes Format: weder KVTML noch eine Liste mit Tab, \";\" oder \",\" zwischen den Spalten!";
inline constexpr std::string_view kOldKvtml = "Nur KVTML 2 wird gelesen, diese Datei hat ein älteres Format!";
// Each followed by the line's number and "!".
inline constexpr std::string_view kXmlError = "Ungültiges XML, Fehler in Zeile ";
inline constexpr std::string_view kTooDeep = "Ungültiges XML, zu tief verschachtelt in Zeile ";
inline constexpr std::string_view kNoEntries = "Die Wortliste enthält keinen Eintrag mit beiden Begriffen!";

} // namespace wordlists
