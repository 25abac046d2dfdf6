#pragma once

#include "ExportedList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// "exportieren": a dictionary written as a word list of another program.
namespace wordlists {

enum class ExportFormat { Csv, Kvtml, Anki };

// The bytes of the list in the format (see csvText, kvtmlText, ankiText).
std::string exportBytes(const ExportedList &list, ExportFormat format);

// Writes the bytes to the file at path (in the file system's encoding) as a
// new file beside it, flushed to disk and then renamed over what stands
// there, so that a failure leaves an old file whole and no other file
// behind. The failure's description ("Zu wenig Speicherplatz", "Der Ordner
// /home/x/fehlt existiert nicht.") when that fails.
std::optional<std::string> writeExportFile(const std::string &path, std::string_view bytes);

// The path is the dictionary file itself or lies in its picture folder,
// which an export never touches.
bool belongsToDictionary(const std::string &path, const std::string &dicpfad, const std::string &bildpfad);

// "<n> Einträge exportiert."
std::string exportSummary(std::size_t entries);

// Followed by the failure's description.
inline constexpr std::string_view kExportFailed = "Fehler beim Exportieren des Wörterbuches!\n\r";
inline constexpr std::string_view kOwnFiles =
    "Das Wörterbuch und sein Bildordner werden beim Exportieren nicht überschrieben, bitte einen anderen "
    "Namen wählen!";

} // namespace wordlists
