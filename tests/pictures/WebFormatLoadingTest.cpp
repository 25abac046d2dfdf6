#include "WebFormatLoading.h"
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

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return be32(quint32(data.size())) + typed + be32(crc32(typed));
}

// A PNG whose header claims width x height grey pixels, with `inflated` zero
// bytes of compressed pixel data: whatever the header says, its file is small.
QByteArray pngClaiming(quint32 width, quint32 height, int inflated)
{
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    // qCompress puts the length before the zlib stream a PNG holds.
    const QByteArray pixels = qCompress(QByteArray(inflated, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", {});
}

// A GIF of one pixel on a logical screen of width x height.
QByteArray gifWithScreen(quint16 width, quint16 height)
{
    return QByteArray("GIF89a") + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) +
           QByteArray("\x00\x00\x00\xff\xff\xff", 6) + QByteArray("\x2c", 1) + le16(0) + le16(0) + le16(1) +
           le16(1) + QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7);
}

// A lossless WebP whose header claims 16384 x 16384, the largest it can.
QByteArray webpClaimingItsLargest()
{
    QByteArray body = QByteArray("\x2f\xff\xff\xff\x0f", 5) + QByteArray(64, '\0');
    QByteArray chunk = QByteArray("VP8L") + QByteArray(4, '\0') + body;
    qToLittleEndian(quint32(body.size()), chunk.data() + 4);
    QByteArray file = QByteArray("RIFF") + QByteArray(4, '\0') + QByteArray("WEBP") + chunk;
    qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
    return file;
}

// A GIF of width x height pixels of the green saved() paints, written as
// Qt cannot: with a clear code before every pixel, the codes stay 3 bits
// wide and need no compression table.
QByteArray greenGif(quint16 width, quint16 height)
{
    constexpr unsigned kClear = 4, kEnd = 5, kGreen = 1;
    QByteArray codes;
    unsigned bits = 0;
    int used = 0;
    const auto put = [&](unsigned code) {
        bits |= code << used;
        used += 3;
        while (used >= 8) {
            codes += char(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        put(kClear);
        put(kGreen);
    }
    put(kEnd);
    if (used > 0)
        codes += char(bits & 0xFF);
    QByteArray blocks("\x02", 1); // the smallest code size, for 2 colours
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        blocks += char(block.size());
        blocks += block;
    }
    blocks += '\0';
    return QByteArray("GIF89a") + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) +
           QByteArray("\x00\x00\x00\x00\x80\x00", 6) + QByteArray("\x2c", 1) + le16(0) + le16(0) +
           le16(width) + le16(height) + QByteArray("\x00", 1) + blocks + QByteArray("\x3b", 1);
}

QByteArray saved(const char *format, QSize size)
{
    if (qstrcmp(format, "gif") == 0)
        return greenGif(quint16(size.width()), quint16(size.height()));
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
        {"PngClaiming30000By30000", QStringLiteral("gross.png"), pngClaiming(30000, 30000, 1000)},
        // 16384 x 16384 grey pixels packed into a few kilobytes.
        {"PngDecompressionBomb", QStringLiteral("bombe.png"), pngClaiming(16384, 16384, 4 * 1024 * 1024)},
        // 8192 x 8192 pixels of 4 bytes are the 256 MB a JPEG may take too.
        {"PngJustBeyondTheLimit", QStringLiteral("grenze.png"), pngClaiming(8192, 8193, 1000)},
        {"GifWithAHugeScreen", QStringLiteral("schirm.gif"), gifWithScreen(65535, 65535)},
        {"WebpClaimingItsLargest", QStringLiteral("gross.webp"), webpClaimingItsLargest()},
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
