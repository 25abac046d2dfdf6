#pragma once

#include "Message.h"

#include <optional>
#include <string>
#include <vector>

// Dictionaries that the list of the program folder cannot hold.
namespace dicfolder {

// The ".dic" entries (letter case aside) of folder whose names are not
// valid UTF-8, as the names of files unpacked from an old Windows archive
// often are. Qt leaves them out of a folder's listing, so the user would
// not see them at all. Each name is given as Windows-1252, the code page it
// was most likely written in, sorted ignoring case.
std::vector<std::string> namesNotUtf8(const std::string &folder);

inline constexpr std::string_view kNotListed =
    "Diese Wörterbücher fehlen in der Liste, weil ihre Dateinamen nicht UTF-8-kodiert sind:\n\r";
inline constexpr std::string_view kRenameThem = "Bitte benennen Sie die Dateien um.";

// The warning that names them; nothing when every dictionary is listed.
std::optional<Message> notListedWarning(const std::string &folder);

} // namespace dicfolder
