#include "WebFormatLoading.h"
#include "CraftedPictures.h"
#include "PictureFolder.h"
#include "PictureLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QSize kBox(160, 160);
const QString kInvalid = QStringLiteral("Bild ist ungültig oder zu groß!");

QByteArray saved(const char *format, QSize size)
{
    if (qstrcmp(format, "gif") == 0)
        return crafted::greenGif(quint16(size.width()), quint16(size.height()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

class WebFormats : public ::testing::Test
{
  protected:
    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    PictureFolder dir;
    pictures::PictureLoader loader;
};

} // namespace

// Every box shows them as it shows a JPEG: fitted, at their natural size.
// (Qt writes PNG and WebP; the GIF is written by hand.)
TEST_F(WebFormats, SmallPicturesOfEachFormatAreShown)
{
    for (const char *format : {"png", "gif", "webp"}) {
        SCOPED_TRACE(format);
        const QString name = QStringLiteral("bild.") + QString::fromLatin1(format).toUpper();
        const pictures::BoxedPicture boxed =
            loader.load(file(name, saved(format, QSize(40, 30))), kBox, false);
        EXPECT_EQ(boxed.failure, QString());
        ASSERT_TRUE(boxed.hasPicture());
        EXPECT_EQ(boxed.natural, QSize(40, 30));
        EXPECT_EQ(boxed.shown, QSize(40, 30));
        const QColor pixel = boxed.image.pixelColor(20, 15);
        EXPECT_NEAR(pixel.green(), 128, 8);
        EXPECT_LT(pixel.red() + pixel.blue(), 16);
    }
}

// A header claiming more than any picture may take, and a file the reader
// of its extension refuses, fail with the same warning before anything of
// the claimed size is allocated.
TEST_F(WebFormats, CraftedDamagedAndMislabelledFilesAreInvalidOrTooLarge)
{
    const QByteArray png = saved("png", QSize(10, 10));
    struct Case
    {
        const char *name;
        QString file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"PngClaiming30000By30000", QStringLiteral("gross.png"), crafted::pngClaiming(30000, 30000, 1000)},
        // 16384 x 16384 grey pixels packed into a few kilobytes.
        {"PngDecompressionBomb", QStringLiteral("bombe.png"),
         crafted::pngClaiming(16384, 16384, 4 * 1024 * 1024)},
        // 8192 x 8192 pixels of 4 bytes are the 256 MB a JPEG may take too.
        {"PngJustBeyondTheLimit", QStringLiteral("grenze.png"), crafted::pngClaiming(8192, 8193, 1000)},
        {"GifWithAHugeScreen", QStringLiteral("schirm.gif"), crafted::gifWithScreen(65535, 65535)},
        {"WebpClaimingItsLargest", QStringLiteral("gross.webp"), crafted::webpClaimingItsLargest()},
        {"PngCutShort", QStringLiteral("kurz.png"), png.left(40)},
        {"PngNamedGif", QStringLiteral("png.gif"), png},
        {"PngNamedWebp", QStringLiteral("png.webp"), png},
        {"EmptyPng", QStringLiteral("leer.png"), {}},
        {"TextNamedGif", QStringLiteral("text.gif"), QByteArray("GIF89a, but not really")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pictures::BoxedPicture boxed = loader.load(file(c.file, c.bytes), kBox, false);
        EXPECT_FALSE(boxed.hasPicture());
        EXPECT_EQ(boxed.failure, kInvalid);
    }
    EXPECT_EQ(pictures::invalidOrTooLarge(), kInvalid);
}

TEST_F(WebFormats, MissingFileCannotBeOpened)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.webp"));
    EXPECT_EQ(loader.load(missing, kBox, false).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
}
