#include "WebFormatLoading.h"

#include "PosixIo.h"

#include <QFile>
#include <QImageReader>

namespace pictures {

namespace {

// Qt decodes these formats into at most 4 bytes a pixel. The reader tells
// the size from the header alone (a GIF's logical screen), so a file that
// claims more is refused before a single row is decoded, however well it
// compresses.
bool headerFits(QSize header)
{
    const qint64 width = header.width();
    const qint64 height = header.height();
    if (width <= 0 || height <= 0)
        return false;
    return width * height <= kMaxDecodedBytes / 4;
}

} // namespace

QString invalidOrTooLarge()
{
    return QStringLiteral("Bild ist ungültig oder zu groß!");
}

LoadedPicture loadWebFormat(const QString &path, const QByteArray &format)
{
    // Plain files only: opening a pipe would wait for a writer, and reading
    // a device might never end.
    QFile file(path);
    if (!os::isPlainFile(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly))
        return pictureFailure(openFailure(path));
    return decodeWebFormat(file, format);
}

LoadedPicture decodeWebFormat(QIODevice &device, const QByteArray &format)
{
    QImageReader reader(&device, format);
    // Only the format the name promises: anything else is a damaged picture.
    reader.setAutoDetectImageFormat(false);
    // Qt's own limit too, for frames larger than the header says.
    reader.setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024)));
    if (!reader.canRead() || !headerFits(reader.size()))
        return pictureFailure(invalidOrTooLarge());
    LoadedPicture result;
    result.image = reader.read();
    if (result.image.isNull())
        return pictureFailure(invalidOrTooLarge());
    result.natural = result.image.size();
    return result;
}

} // namespace pictures
