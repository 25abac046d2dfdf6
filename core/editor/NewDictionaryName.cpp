/*
 * Checks a typed dictionary name, builds its file name and tests whether that is taken.
 */
#include "NewDictionaryName.h"

#include <sys/stat.h>

namespace editor {

bool isSafeName(std::string_view typed)
{
    // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
    return typed.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string fileName(std::string_view typed)
{
    return std::string(typed) + std::string(kExtension);
}

bool nameTaken(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode);
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace editor
