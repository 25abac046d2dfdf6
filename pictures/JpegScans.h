#pragma once

#include <cstdio>
#include <vector>

namespace pictures {

// The component ids of each scan a JPEG stream holds, read from its markers
// alone: the compressed data between them is skipped, not decoded, so that a
// picture cut into absurdly many scans can be refused before decoding costs
// anything. Reads from the file's current position to the end of the picture
// (or of the file); stops early once more than maxScans scans were seen.
std::vector<std::vector<int>> jpegScanComponents(std::FILE *file, int maxScans);

} // namespace pictures
