#include "DictionaryState.h"

#include "Text.h"

std::int32_t entryCount(const Datenrec &d)
{
    return static_cast<std::int32_t>(d.worte.size());
}

std::int32_t lastIndex(const Datenrec &d)
{
    return entryCount(d) - 1;
}

void setPathsFor(Datenrec &d, const std::string &programFolder, const std::string &name)
{
    d.dicpfad = programFolder + name;
    d.bildpfad = text::replaceAll(d.dicpfad, '.', '_');
}

std::string picturePath(const Datenrec &d, std::int32_t index)
{
    std::string path = d.bildpfad + kSeparator;
    if (index >= 0 && index < entryCount(d))
        path += d.worte[static_cast<std::size_t>(index)].pic;
    return path;
}

std::string backupPath(const std::string &programFolder)
{
    return programFolder + "dic.bak";
}
