#pragma once

#include <string_view>

namespace picture {

// Which decoder a path asks for, by its extension: the text from the last "."
// of the whole path, trimmed and upper-cased (a-z only).
enum class Kind {
    None,        // empty path or no extension: nothing shown, nothing said
    Bitmap,      // ".BMP"
    Jpeg,        // ".JPG", ".JPEG"
    Unsupported, // any other extension, "." alone included
};

Kind kindForPath(std::string_view path);

struct Fit
{
    int width = 0;
    int height = 0;
    bool stretch = false;

    bool operator==(const Fit &) const = default;
};

// Sizes a picture of width x height for a box: a side beyond the box scales
// the picture by the box width (wider than high, or square) or the box height
// (higher than wide), the factor a double and the results rounded halves to
// even; a picture that fits keeps its size, or is doubled when `enlarge` is
// set and both doubled sides stay below the box.
Fit fitToBox(int width, int height, int maxHeight, int maxWidth, bool enlarge);

// Rounds halves to the even neighbour, as the sizing rules do.
int roundHalfEven(double value);

// The JPEG decoder can scale by 1/2, 1/4 or 1/8 while it decodes (an n-th
// gives ceil(side / n) pixels). Returns the largest of 8, 4 and 2 whose
// decoded picture still covers drawnWidth x drawnHeight, or 1 for full size.
int jpegScaleDenominator(int width, int height, int drawnWidth, int drawnHeight);

} // namespace picture
