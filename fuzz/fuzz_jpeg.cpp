// Feeds arbitrary bytes to the JPEG loading path, decoded for the 160 box
// (scaled down) or at full size.

#include "JpegLoading.h"
#include "PictureFit.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0; // fmemopen wants a buffer; the tests cover the empty file
    std::FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
    if (file == nullptr)
        return 0;
    // The last byte picks full size or the 160 box, so both kinds of decoding
    // get inputs. Full size only up to a few megapixels: a made-up header
    // claiming more decodes the same code, only slower.
    const bool fullSize = (data[size - 1] & 1) != 0;
    const pictures::DrawnSize drawn = [fullSize](QSize natural) {
        if (fullSize && qint64(natural.width()) * natural.height() <= 4'000'000)
            return natural;
        const picturefit::Fit fit =
            picturefit::fitToBox({natural.width(), natural.height()}, {160, 160}, false);
        return QSize(fit.width, fit.height);
    };
    const pictures::LoadedPicture loaded = pictures::decodeJpeg(file, drawn);
    std::fclose(file);
    if (loaded.loaded() && (loaded.image.isNull() || loaded.natural.isEmpty()))
        __builtin_trap();
    if (!loaded.loaded() && !loaded.failure.startsWith(QStringLiteral("JPEG-Fehlernr. ")))
        __builtin_trap();
    return 0;
}
