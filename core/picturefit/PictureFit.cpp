/*
 * Works out whole-pixel sizes for showing a picture in a box, and how far a JPEG can be shrunk
 * while decoding.
 */
#include "PictureFit.h"

#include <cmath>
#include <initializer_list>

namespace picturefit {

int roundHalfEven(double value)
{
    // The default floating-point environment rounds to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

int jpegScaleDenominator(Size natural, Size drawn)
{
    const auto scaled = [](int side, int denominator) {
        // Widened first, as a side near the int limit would overflow with the addend that rounds
        // up.
        return (static_cast<long long>(side) + denominator - 1) / denominator;
    };
    // Largest first, so the first hit is the smallest decode: 1000x800 drawn at 240x190 fails at 8
    // (125 wide) and passes at 4 (250x200).
    for (const int denominator : {8, 4, 2}) {
        if (scaled(natural.width, denominator) >= drawn.width &&
            scaled(natural.height, denominator) >= drawn.height)
            return denominator;
    }
    return 1;
}

Fit fitToBox(Size picture, Size box, bool enlarge)
{
    Fit fit{picture.width, picture.height, false};
    if (picture.width > box.width || picture.height > box.height) {
        const double factor = picture.width < picture.height
                                  ? static_cast<double>(box.height) / picture.height
                                  : static_cast<double>(box.width) / picture.width;
        fit.stretch = true;
        fit.height = roundHalfEven(picture.height * factor);
        fit.width = roundHalfEven(picture.width * factor);
        return fit;
    }
    // Strictly below: a 50x50 picture in a 100x100 box keeps its size, since doubled it would
    // equal the box.
    if (enlarge && 2 * picture.width < box.width && 2 * picture.height < box.height) {
        fit.stretch = true;
        fit.width = 2 * picture.width;
        fit.height = 2 * picture.height;
    }
    return fit;
}

} // namespace picturefit
