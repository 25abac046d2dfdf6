#pragma once

#include <string>

namespace platform {

// The folder of the running executable with a trailing "/": every file the
// program touches is named from it. Tests point it at a folder of their own.
std::string programFolder();
void setProgramFolder(const std::string &folderWithTrailingSlash);

} // namespace platform
