#pragma once

#include "Message.h"

#include <optional>
#include <string>
#include <vector>

// The dictionaries of the program folder.
namespace dic {

struct Listing
{
    // Every entry whose name ends in ".dic" (letter case aside), of every
    // kind: files, folders, links (dangling ones too), hidden ones. In the
    // order the folder gives them.
    std::vector<std::string> names;
    // Those of them whose names are not valid UTF-8, as the names of files
    // unpacked from an old Windows archive often are. They cannot be shown
    // or opened by name, so they are not in `names`; each is given as
    // Windows-1252, the code page it was most likely written in, sorted
    // ignoring case.
    std::vector<std::string> notUtf8;
};

Listing listDictionaries(const std::string &folder);

inline constexpr std::string_view kNotListed =
    "Diese Wörterbücher fehlen in der Liste, weil ihre Dateinamen nicht UTF-8-kodiert sind:\n\r";
inline constexpr std::string_view kRenameThem = "Bitte benennen Sie die Dateien um.";

// The warning that names the dictionaries left out; nothing when none is.
std::optional<Message> notListedWarning(const std::vector<std::string> &notUtf8);

} // namespace dic
