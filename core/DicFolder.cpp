/*
 * Scans a folder's raw entry names for dictionaries whose names are not valid UTF-8 and joins them
 * into one warning text.
 */
#include "DicFolder.h"

#include "Codepage.h"
#include "Text.h"

#include <algorithm>

#include <dirent.h>

namespace dicfolder {

namespace {

bool endsInDicIgnoringCase(std::string_view name)
{
    constexpr std::string_view kDic = ".DIC";
    // The size test must come first: for a shorter name the subtraction would wrap and substr
    // would throw.
    return name.size() >= kDic.size() && text::upperAZ(name.substr(name.size() - kDic.size())) == kDic;
}

} // namespace

std::vector<std::string> namesNotUtf8(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list, so notListedWarning stays silent.
    if (dir == nullptr)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        // Views the entry's own bytes, which the next readdir may overwrite; the list keeps
        // converted strings instead.
        const std::string_view name(entry->d_name);
        if (endsInDicIgnoringCase(name) && !codepage::isValidUtf8(name))
            names.push_back(codepage::windows1252ToUtf8(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return text::upperAZ(a) < text::upperAZ(b); });
    return names;
}

std::optional<Message> notListedWarning(const std::string &folder)
{
    const std::vector<std::string> names = namesNotUtf8(folder);
    if (names.empty())
        return std::nullopt;
    std::string text(kNotListed);
    for (const std::string &name : names)
        text += name + "\n\r";
    text += kRenameThem;
    return Message{MessageKind::Warning, text};
}

} // namespace dicfolder
