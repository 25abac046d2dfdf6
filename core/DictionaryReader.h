#pragma once

#include "DictionaryFile.h"

#include <cstddef>
#include <functional>
#include <string>

// How dicladen takes the file, for tests that look between its reads.
namespace dic {

// The size of the pieces a dictionary is read in; a small file is read in one
// piece of its size.
inline constexpr std::size_t kReadChunk = 1 << 18;

struct ReadPlan
{
    std::size_t chunk = kReadChunk;
    // Called after every read of the file, the last one (that finds its end)
    // included.
    std::function<void()> afterRead;
};

LoadOutcome dicladen(Datenrec &d, const std::string &programFolder, const std::string &choice,
                     const ReadPlan &plan);

} // namespace dic
