#pragma once

namespace picturefit {

// A picture's or a box's size in pixels, width first.
struct Size
{
    int width = 0;
    int height = 0;

    bool operator==(const Size &) const = default;
};

// The size a picture is shown at, and whether it is drawn scaled to that
// size (stretch) or at its natural size from the top left corner.
struct Fit
{
    int width = 0;
    int height = 0;
    bool stretch = false;

    bool operator==(const Fit &) const = default;
};

// Sizes a picture for a box: a side beyond the box scales the picture by the
// box width (wider than high, or square) or the box height (higher than
// wide), the factor a double and the results rounded halves to even; a
// picture that fits keeps its size, or is doubled when `enlarge` is set and
// both doubled sides stay below the box.
//
// The factor depends only on whether the picture is higher than wide, not on
// which side overflows: in a box that is not square a wide picture may end
// up taller than the box, or be enlarged.
Fit fitToBox(Size picture, Size box, bool enlarge);

// Rounds halves to the even neighbour, as the sizing rules do.
int roundHalfEven(double value);

// The JPEG decoder can scale by 1/2, 1/4 or 1/8 while it decodes (an n-th
// gives ceil(side / n) pixels). Returns the largest of 8, 4 and 2 whose
// decoded picture still covers `drawn`, or 1 for full size.
int jpegScaleDenominator(Size natural, Size drawn);

} // namespace picturefit
