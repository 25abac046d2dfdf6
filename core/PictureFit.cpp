#include "PictureFit.h"

#include "Text.h"

#include <cmath>
#include <string>

namespace picture {

Kind kindForPath(std::string_view path)
{
    if (path.empty())
        return Kind::None;
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return Kind::None;
    const std::string extension = text::upperAZ(text::trimView(path.substr(dot)));
    if (extension.empty())
        return Kind::None;
    if (extension == ".BMP")
        return Kind::Bitmap;
    if (extension == ".JPG" || extension == ".JPEG")
        return Kind::Jpeg;
    return Kind::Unsupported;
}

int roundHalfEven(double value)
{
    // The default floating-point environment rounds to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

int jpegScaleDenominator(int width, int height, int drawnWidth, int drawnHeight)
{
    const auto scaled = [](int side, int denominator) {
        return (static_cast<long long>(side) + denominator - 1) / denominator;
    };
    for (const int denominator : {8, 4, 2}) {
        if (scaled(width, denominator) >= drawnWidth && scaled(height, denominator) >= drawnHeight)
            return denominator;
    }
    return 1;
}

Fit fitToBox(int width, int height, int maxHeight, int maxWidth, bool enlarge)
{
    Fit fit{width, height, false};
    if (width > maxWidth || height > maxHeight) {
        const double factor =
            width < height ? static_cast<double>(maxHeight) / height : static_cast<double>(maxWidth) / width;
        fit.stretch = true;
        fit.height = roundHalfEven(height * factor);
        fit.width = roundHalfEven(width * factor);
        return fit;
    }
    if (enlarge && 2 * width < maxWidth && 2 * height < maxHeight) {
        fit.stretch = true;
        fit.width = 2 * width;
        fit.height = 2 * height;
    }
    return fit;
}

} // namespace picture
