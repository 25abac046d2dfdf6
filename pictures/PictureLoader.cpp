#include "PictureLoader.h"

#include "BitmapLoading.h"
#include "JpegLoading.h"
#include "PictureFit.h"
#include "PictureKind.h"
#include "WebFormatLoading.h"

#include <QSizeF>

#include <optional>

namespace pictures {

namespace {

BoxedPicture boxedFailure(const QString &failure)
{
    BoxedPicture boxed;
    boxed.failure = failure;
    return boxed;
}

picturefit::Size sizeOf(QSize size)
{
    return {size.width(), size.height()};
}

} // namespace

QString unsupportedFormat()
{
    return QStringLiteral("Bild liegt in nicht unterstütztem Format vor!");
}

BoxedPicture PictureLoader::load(const QString &path, QSize box, bool enlarge, qreal devicePixelRatio)
{
    const PictureKind kind = kindForPath(path);
    if (kind == PictureKind::None)
        return {};
    if (kind == PictureKind::Unsupported)
        return boxedFailure(unsupportedFormat());

    // The JPEG decoder asks for the fit before it decodes; the box takes the
    // same one afterwards. A kept picture is not decoded, and is fitted here.
    std::optional<picturefit::Fit> fit;
    const auto fitFor = [&](QSize natural) {
        fit = picturefit::fitToBox(sizeOf(natural), sizeOf(box), enlarge);
        return *fit;
    };
    // The file is opened under the path as given when nothing matches it
    // ignoring case, so that a failure names the picture as the entry does.
    const QString file = m_finder.find(path);
    const LoadedPicture loaded = m_kept.load(file, PictureBox{box, enlarge, devicePixelRatio}, [&] {
        switch (kind) {
        case PictureKind::Bitmap:
            return loadBitmap(file);
        case PictureKind::Png:
            return loadWebFormat(file, QByteArrayLiteral("png"));
        case PictureKind::Gif:
            return loadWebFormat(file, QByteArrayLiteral("gif"));
        case PictureKind::Webp:
            return loadWebFormat(file, QByteArrayLiteral("webp"));
        case PictureKind::Jpeg:
        case PictureKind::None:
        case PictureKind::Unsupported: // both answered above
            break;
        }
        return loadJpeg(file, [&](QSize natural) {
            const picturefit::Fit drawn = fitFor(natural);
            return (QSizeF(drawn.width, drawn.height) * devicePixelRatio).toSize();
        });
    });
    if (!loaded.loaded())
        return boxedFailure(loaded.failure);
    if (!fit)
        fitFor(loaded.natural);

    BoxedPicture boxed;
    boxed.image = loaded.image;
    boxed.natural = loaded.natural;
    boxed.shown = QSize(fit->width, fit->height);
    boxed.stretch = fit->stretch;
    return boxed;
}

} // namespace pictures
