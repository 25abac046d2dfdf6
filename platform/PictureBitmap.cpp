#include "PictureBitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

QString invalidBitmap()
{
    return QStringLiteral("Bitmap ist ungültig");
}

// The header's size as Qt reports it: a top-down bitmap stores its height
// negated, and Qt passes that sign on.
bool headerFits(QSize header)
{
    const qint64 width = header.width();
    const qint64 height = header.height() < 0 ? -qint64(header.height()) : qint64(header.height());
    if (width <= 0 || height <= 0)
        return false;
    // Qt decodes every bitmap into at most 4 bytes a pixel.
    return width * height <= kMaxDecodedBytes / 4;
}

} // namespace

LoadedPicture loadBitmap(const QString &path)
{
    // Plain files only: opening a pipe would wait for a writer, and reading
    // a device might never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return pictureFailure(openFailure(path));
    return decodeBitmap(file);
}

LoadedPicture decodeBitmap(QIODevice &device)
{
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    // Only the bitmap reader: a JPEG or PNG named .bmp is a damaged bitmap.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024)));
    if (!headerFits(reader.size()))
        return pictureFailure(invalidBitmap());
    LoadedPicture result;
    result.image = reader.read();
    if (result.image.isNull())
        return pictureFailure(invalidBitmap());
    result.natural = result.image.size();
    return result;
}

} // namespace platform
