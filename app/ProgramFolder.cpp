#include "ProgramFolder.h"

#include "Daten.h"
#include "Qstr.h"

#include <QCoreApplication>

namespace platform {

namespace {
std::string g_override;
}

std::string programFolder()
{
    if (!g_override.empty())
        return g_override;
    return programFolderOf(ss(QCoreApplication::applicationFilePath()));
}

void setProgramFolder(const std::string &folderWithTrailingSlash) { g_override = folderWithTrailingSlash; }

} // namespace platform
