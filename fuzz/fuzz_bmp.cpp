// Feeds arbitrary bytes to the bitmap loading path.

#include "BitmapLoading.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const pictures::LoadedPicture loaded = pictures::decodeBitmap(buffer);
    // A picture that loads has pixels, and its natural size is theirs.
    if (loaded.loaded() && (loaded.image.isNull() || loaded.image.size() != loaded.natural))
        __builtin_trap();
    if (!loaded.loaded() && loaded.failure != QStringLiteral("Bitmap ist ungültig"))
        __builtin_trap();
    return 0;
}
