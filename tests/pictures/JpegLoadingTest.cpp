#include "JpegLoading.h"
#include "JpegWriter.h"
#include "PictureFit.h"

#include <QColor>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <jerror.h>
#include <jpeglib.h>

namespace {

class JpegLoading : public ::testing::Test
{
  protected:
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
};

// JPEG is lossy: colours come back near what was written.
void expectNear(QRgb actual, QRgb expected)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), 12) << QColor(actual).name().toStdString();
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 12) << QColor(actual).name().toStdString();
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 12) << QColor(actual).name().toStdString();
}

pictures::DrawnSize box160()
{
    return [](QSize natural) {
        const picturefit::Fit fit =
            picturefit::fitToBox({natural.width(), natural.height()}, {160, 160}, false);
        return QSize(fit.width, fit.height);
    };
}

} // namespace

TEST_F(JpegLoading, EveryVariantLoadsWithItsSizeAndColours)
{
    struct Case
    {
        const char *name;
        JpegShape shape;
        QRgb left, right;
    };
    const QRgb red = qRgb(220, 30, 30), blue = qRgb(30, 30, 220);
    const QRgb redGray = qRgb(qGray(red), qGray(red), qGray(red));
    const QRgb blueGray = qRgb(qGray(blue), qGray(blue), qGray(blue));
    const Case cases[] = {
        {"baseline", JpegShape{}, red, blue},
        {"progressive", JpegShape{.progressive = true}, red, blue},
        {"grayscale", JpegShape{.colour = JpegShape::Colour::Gray}, redGray, blueGray},
        {"cmyk", JpegShape{.colour = JpegShape::Colour::Cmyk}, red, blue},
        {"restart markers", JpegShape{.width = 64, .height = 80, .restartRows = 1}, red, blue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pictures::LoadedPicture loaded = pictures::loadJpeg(
            file(QString::fromLatin1(c.name) + QStringLiteral(".jpg"), jpegBytes(c.shape)));
        ASSERT_TRUE(loaded.loaded()) << loaded.failure.toStdString();
        EXPECT_EQ(loaded.natural, QSize(c.shape.width, c.shape.height));
        EXPECT_EQ(loaded.image.size(), loaded.natural);
        const int y = c.shape.height - 3;
        expectNear(loaded.image.pixel(3, y), c.left);
        expectNear(loaded.image.pixel(c.shape.width - 3, y), c.right);
    }
}

TEST_F(JpegLoading, DamagedFilesFailWithTheDecodersMessageCode)
{
    const QByteArray good = jpegBytes(JpegShape{});
    QByteArray random(600, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QByteArray bitmap("BM");
    bitmap += QByteArray(200, '\0');

    struct Case
    {
        const char *name;
        QByteArray bytes;
        int code;
    };
    const Case cases[] = {
        {"empty", {}, JERR_INPUT_EMPTY},
        {"header cut before the frame", good.left(frameHeaderOffset(good) - 6), JERR_NO_IMAGE},
        {"random bytes", random, JERR_NO_SOI},
        {"bitmap named jpg", bitmap, JERR_NO_SOI},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pictures::LoadedPicture loaded = pictures::loadJpeg(file(QStringLiteral("bad.jpg"), c.bytes));
        EXPECT_EQ(loaded.failure, QStringLiteral("JPEG-Fehlernr. %1").arg(c.code));
        EXPECT_TRUE(loaded.image.isNull());
    }
}

TEST_F(JpegLoading, BodyThatEndsEarlyShowsWhatWasDecoded)
{
    const QByteArray whole = jpegBytes(JpegShape{.width = 256, .height = 256});
    const qsizetype body = whole.indexOf("\xFF\xDA");
    ASSERT_GT(body, 0);
    const QByteArray cut = whole.left(body + (whole.size() - body) / 2);
    const pictures::LoadedPicture loaded = pictures::loadJpeg(file(QStringLiteral("halb.jpg"), cut));
    ASSERT_TRUE(loaded.loaded()) << loaded.failure.toStdString();
    EXPECT_EQ(loaded.natural, QSize(256, 256));
    expectNear(loaded.image.pixel(3, 3), qRgb(220, 30, 30));
    // Blocks past the end decode as grey.
    expectNear(loaded.image.pixel(3, 252), qRgb(128, 128, 128));
}

TEST_F(JpegLoading, MissingFileFailsWithItsPath)
{
    const QString path = dir.filePath(QStringLiteral("fehlt.jpg"));
    EXPECT_EQ(pictures::loadJpeg(path).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
    EXPECT_EQ(pictures::loadJpeg(dir.path()).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dir.path()));
    const QString pipe = dir.filePath(QStringLiteral("rohr.jpg")); // no writer to wait for
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(pictures::loadJpeg(pipe).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(pipe));
}

TEST_F(JpegLoading, LargePictureIsDecodedAtTheScaleItsBoxNeeds)
{
    // 50 megapixels, as from a good camera: decoded at 1/8 for the 160 box.
    JpegShape shape{.width = 8660, .height = 5774, .quality = 50};
    shape.pixel = [](int x, int) { return x < 4330 ? qRgb(220, 30, 30) : qRgb(30, 30, 220); };
    const QString path = file(QStringLiteral("gross.jpg"), jpegBytes(shape));

    const pictures::LoadedPicture loaded = pictures::loadJpeg(path, box160());
    ASSERT_TRUE(loaded.loaded()) << loaded.failure.toStdString();
    EXPECT_EQ(loaded.natural, QSize(8660, 5774));
    EXPECT_EQ(loaded.image.size(), QSize(1083, 722));
    expectNear(loaded.image.pixel(10, 10), qRgb(220, 30, 30));
}

TEST_F(JpegLoading, HeaderClaimingTooMuchFailsBeforeDecoding)
{
    struct Case
    {
        const char *name;
        JpegShape shape;
        int width, height;
        int code;
    };
    const Case cases[] = {
        // Past the pixel limit, whatever the scale.
        {"largest a header can state", JpegShape{}, 65500, 65500, JERR_IMAGE_TOO_BIG},
        // Within it, but all coefficients of a progressive picture would
        // need far more than the decoder may use.
        {"progressive", JpegShape{.progressive = true}, 16000, 16000, JERR_NO_BACKING_STORE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = jpegBytes(c.shape);
        setClaimedSize(bytes, c.width, c.height);
        const pictures::LoadedPicture loaded =
            pictures::loadJpeg(file(QStringLiteral("riesig.jpg"), bytes), box160());
        EXPECT_EQ(loaded.failure, QStringLiteral("JPEG-Fehlernr. %1").arg(c.code));
    }
}

TEST_F(JpegLoading, ScansBeyondTheWorkOfARealPhotographAreRefused)
{
    // Flat grey, so that every AC scan is empty, as in the hostile files: a
    // few kilobytes whose header may claim a far larger picture, each scan
    // still a pass over all of its blocks.
    struct Case
    {
        const char *name;
        int scans;
        QSize claimed; // empty: as written, 64 x 64
        bool loads;
    };
    const Case cases[] = {
        {"small picture, many passes: little work all the same", 499, {}, true},
        {"twenty passes at 4096 x 4096", 20, {4096, 4096}, true},
        {"twenty-one passes at 4096 x 4096", 21, {4096, 4096}, false},
        {"499 passes at 1024 x 1024", 499, {1024, 1024}, false},
        // The file that froze the program for most of a minute.
        {"499 passes at 16000 x 16000", 499, {16000, 16000}, false},
        // Refused before anything is decoded: the decoder would otherwise
        // fail to get memory for its coefficients, with another number.
        {"499 passes at 16384 x 16384", 499, {16384, 16384}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = jpegBytes(JpegShape{.width = 64,
                                               .height = 64,
                                               .colour = JpegShape::Colour::Gray,
                                               .scans = c.scans,
                                               .pixel = [](int, int) { return qRgb(90, 90, 90); }});
        if (!c.claimed.isEmpty())
            setClaimedSize(bytes, c.claimed.width(), c.claimed.height());
        const pictures::LoadedPicture loaded =
            pictures::loadJpeg(file(QStringLiteral("scans.jpg"), bytes), box160());
        if (c.loads) {
            EXPECT_TRUE(loaded.loaded()) << loaded.failure.toStdString();
        } else {
            EXPECT_EQ(loaded.failure, QStringLiteral("JPEG-Fehlernr. %1").arg(JERR_BAD_PROGRESSION));
        }
    }
}

TEST_F(JpegLoading, PhoneSizedProgressivePhotograph_Loads)
{
    // A phone's 12-megapixel picture re-saved progressive in libjpeg's usual
    // ten scans, as pictures from the web are: a sky and a meadow with a
    // sensor's grain, so that every scan carries real coefficients.
    QRandomGenerator grain(7);
    const QByteArray bytes = jpegBytes(JpegShape{
        .width = 4032, .height = 3024, .progressive = true, .pixel = [&grain](int x, int y) {
            const int noise = int(grain.bounded(24u)) - 12;
            const int light = y < 1400 ? 200 - y / 12 : 90 + (x * 7 + y * 3) % 60;
            return y < 1400 ? qRgb(qBound(0, light - 70 + noise, 255), qBound(0, light - 20 + noise, 255),
                                   qBound(0, light + 40 + noise, 255))
                            : qRgb(qBound(0, light / 2 + noise, 255), qBound(0, light + noise, 255),
                                   qBound(0, light / 3 + noise, 255));
        }});
    const QString path = file(QStringLiteral("wiese.jpg"), bytes);
    const pictures::LoadedPicture small = pictures::loadJpeg(path, box160());
    ASSERT_TRUE(small.loaded()) << small.failure.toStdString();
    EXPECT_EQ(small.natural, QSize(4032, 3024));
    EXPECT_EQ(small.image.size(), QSize(504, 378)); // an eighth covers the box
}
