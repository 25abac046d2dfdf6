#include "BitmapLoading.h"

#include "PosixIo.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <limits>

namespace pictures {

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

quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// How long the file must be to hold what its header promises: for
// uncompressed and bit-field bitmaps every row, from where the header says
// the rows begin; for run-length encoded ones the compressed size the header
// states. 0 where the header promises nothing checkable (Qt's reader judges
// the rest). Qt reads a cut file as if the missing rows were black.
qint64 promisedFileSize(const QByteArray &head)
{
    constexpr int kFileHeader = 14;
    if (head.size() < kFileHeader + 16)
        return 0;
    const qint64 offset = le32(head, 10);
    const qint64 infoSize = le32(head, 14);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0, compressedSize = 0;
    // The header sizes Qt reads with 32-bit fields; it reads any other as the
    // old 16-bit one.
    if (infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124) {
        if (head.size() < kFileHeader + 24)
            return 0;
        width = qint32(le32(head, 18));
        height = qint32(le32(head, 22));
        bitsPerPixel = le16(head, 28);
        compression = le32(head, 30);
        compressedSize = le32(head, 34);
    } else {
        width = qint16(le16(head, 18));
        height = qint16(le16(head, 20));
        bitsPerPixel = le16(head, 24);
    }
    enum { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
    if (compression == Rle8 || compression == Rle4)
        return compressedSize > 0 ? offset + compressedSize : 0;
    if ((compression != Rgb && compression != BitFields) || bitsPerPixel == 0 || bitsPerPixel > 32)
        return 0;
    // Rows are padded to whole 32-bit words. A bogus offset inside the
    // headers is not followed.
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    const qint64 start = std::max(offset, kFileHeader + infoSize);
    const qint64 rows = std::abs(height);
    if (rowBytes > 0 && rows > (std::numeric_limits<qint64>::max() - start) / rowBytes)
        return std::numeric_limits<qint64>::max();
    return start + rowBytes * rows;
}

} // namespace

LoadedPicture loadBitmap(const QString &path)
{
    // Plain files only: opening a pipe would wait for a writer, and reading
    // a device might never end.
    QFile file(path);
    if (!os::isPlainFile(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly))
        return pictureFailure(openFailure(path));
    return decodeBitmap(file);
}

LoadedPicture decodeBitmap(QIODevice &device)
{
    const qint64 promised = promisedFileSize(device.peek(64));
    const qint64 available = device.size() - device.pos();
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    // Only the bitmap reader: a JPEG or PNG named .bmp is a damaged bitmap.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024)));
    if (!headerFits(reader.size()) || promised > available)
        return pictureFailure(invalidBitmap());
    LoadedPicture result;
    result.image = reader.read();
    if (result.image.isNull())
        return pictureFailure(invalidBitmap());
    result.natural = result.image.size();
    return result;
}

} // namespace pictures
