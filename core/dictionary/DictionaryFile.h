#pragma once

#include "DictionaryState.h"
#include "Message.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The dictionary file: a header line of bracketed column titles, then one
// entry a line, columns separated by runs of tabs.
namespace dic {

using Felder = std::array<std::string, 4>;

// A Ctrl-Z ends the file for the reader; the writer never puts one inside a
// field.
inline constexpr char kCtrlZ = 26;

// Splits a line at tabs into at most four fields. A run of tabs is one
// separator, missing fields are empty and a fifth field is dropped.
Felder zeileteilen(std::string_view line);

// A header field begins with "[" and ends with "]".
bool isHeaderField(std::string_view field);

enum class LoadResult { NoChoice, HeaderRejected, Loaded };

struct LoadOutcome
{
    LoadResult result = LoadResult::NoChoice;
    // The file could not be read to its end (the result is still Loaded):
    // the entries are only those read before the failure.
    bool readFailed = false;
    Messages messages;
};

inline constexpr std::string_view kHeaderRejected =
    "Ungültiges Format, in der ersten Zeile müssen die Feldbezeichner stehen!";
inline constexpr std::string_view kReadFailed = "Fehler beim Einlesen des Wörterbuches!\n\r";
inline constexpr std::string_view kBackupFailed = "Fehler beim Anlegen des Sicherheitsbackups";
// The failure's description when memory runs out while reading or saving.
inline constexpr std::string_view kOutOfMemory = "Zu wenig Arbeitsspeicher";

// The description of a failure of reading or writing a dictionary.
std::string describeFailure(int errnoValue);

// Reads the file at path into `into`: replaces its entries and its encoding
// and, with a valid header, its labels. A read failure (memory running out
// included) keeps the entries read so far, whole and in UTF-8, and still
// counts as loaded, with readFailed set. It fills a dictionary the caller
// holds rather than returning a new one: even an empty list takes memory
// here, and a read must begin, and report, whatever memory is left.
LoadOutcome readDictionary(const std::string &path, Dictionary &into);

// Loads the dictionary named `choice` in the program folder into d, as
// readDictionary does; an empty choice loads nothing.
LoadOutcome dicladen(Dictionary &d, const std::string &programFolder, const std::string &choice);

struct SaveOutcome
{
    bool saved = false;
    Messages messages;
};

// Copies the file at path to the backup, then writes d there. Either file is
// replaced only by a complete new one written beside it and flushed to disk,
// so a failure leaves the old file as it was.
SaveOutcome save2file(const Dictionary &d, const std::string &path, const std::string &programFolder);

// The bytes save2file writes for d in the given encoding; nullopt when a text
// has no Windows-1252 form.
std::optional<std::string> dictionaryBytes(const Dictionary &d, Encoding encoding);

// Writes d as save2file would, byte for byte, but only as a new file at path:
// written beside it, flushed to disk and then given its name, never replacing
// a file that stands there. No backup is made. The failure's description
// when that fails (a file of that name included).
std::optional<std::string> writeNewDictionary(const Dictionary &d, const std::string &path);

// A new, empty dictionary: labels [] and [], no entries. Its file is the
// template.
Dictionary emptyDictionary();
inline constexpr std::string_view kTemplate = "[]\t[]\t[Beschreibung]\t[Bild]\t\r\n\r\n";

// "neu anl.": writes the empty dictionary as a new file at path, as
// writeNewDictionary does; the failure's description when that fails, a
// folder of that name described as the folder it is.
std::optional<std::string> createFromTemplate(const std::string &path);

} // namespace dic
