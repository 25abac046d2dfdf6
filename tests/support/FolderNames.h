#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The names of what a folder holds, sorted: what a test expects a save or
// an export to leave there.
inline std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
