/*
 * Derives counts and paths from a dictionary or its name; paths are joined as plain text, so
 * programFolder must bring its own trailing separator.
 */
#include "DictionaryState.h"

#include "Text.h"

std::int32_t entryCount(const dic::Dictionary &d)
{
    return static_cast<std::int32_t>(d.worte.size());
}

std::int32_t lastIndex(const dic::Dictionary &d)
{
    return entryCount(d) - 1;
}

namespace dic {

Location locationOf(const std::string &programFolder, const std::string &name)
{
    Location location;
    location.dicpfad = programFolder + name;
    // With folder "/a.b/" and name "x.dic" this gives "/a_b/x_dic".
    location.bildpfad = text::replaceAll(location.dicpfad, '.', '_');
    return location;
}

} // namespace dic

std::string picturePath(const std::string &bildpfad, const std::string &pic)
{
    return bildpfad + kSeparator + pic;
}

std::string backupPath(const std::string &programFolder)
{
    return programFolder + "dic.bak";
}
