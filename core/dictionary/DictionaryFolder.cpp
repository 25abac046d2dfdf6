/*
 * Scans a folder once for names ending in ".dic", splits them by whether they are valid UTF-8, and
 * builds a warning text from those that are not.
 */
#include "DictionaryFolder.h"

#include "Codepage.h"
#include "Text.h"

#include <algorithm>

#include <dirent.h>

namespace dic {

namespace {

bool endsInDicIgnoringCase(std::string_view name)
{
    constexpr std::string_view kDic = ".DIC";
    // The length test must come first: for "a.c" the subtraction 3 - 4 would wrap and substr would
    // throw.
    return name.size() >= kDic.size() && text::upperAZ(name.substr(name.size() - kDic.size())) == kDic;
}

} // namespace

Listing listDictionaries(const std::string &folder)
{
    Listing listing;
    DIR *dir = ::opendir(folder.c_str());
    // A folder that cannot be opened gives the same empty listing as one without dictionaries.
    if (dir == nullptr)
        return listing;
    while (const dirent *entry = ::readdir(dir)) {
        // This view points into readdir's entry, which the next call may overwrite, so both lists
        // store copies.
        const std::string_view name(entry->d_name);
        if (!endsInDicIgnoringCase(name))
            continue;
        if (dic::isValidUtf8(name))
            listing.names.emplace_back(name);
        else
            listing.notUtf8.push_back(dic::windows1252ToUtf8(name));
    }
    ::closedir(dir);
    std::sort(listing.notUtf8.begin(), listing.notUtf8.end(),
              [](const std::string &a, const std::string &b) { return text::upperAZ(a) < text::upperAZ(b); });
    return listing;
}

std::optional<Message> notListedWarning(const std::vector<std::string> &notUtf8)
{
    if (notUtf8.empty())
        return std::nullopt;
    std::string text(kNotListed);
    for (const std::string &name : notUtf8)
        text += name + "\n\r";
    text += kRenameThem;
    return Message{MessageKind::Warning, text};
}

} // namespace dic
