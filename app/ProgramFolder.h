#pragma once

#include <string>

// The folder of the running executable with a trailing "/": every file the
// program touches is named from it.
std::string programFolder();
