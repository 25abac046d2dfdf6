#pragma once

#include <string>
#include <string_view>

namespace os {

// Temporary files that the atomic file writes begin with this.
inline constexpr std::string_view kTempPrefix = ".merkulon-";

// Removes from `folder` the temporary files that a killed save left behind
// (see LeftoverSweep.cpp for which ones).
void removeLeftovers(const std::string &folder);

} // namespace os
