#include "PictureLoader.h"
#include "JpegWriter.h"
#include "PictureFolder.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The quiz, solution and editor box, and the viewer's box on a 1024 x 768
// screen (width first).
const QSize kSmall(160, 160);
const QSize kViewer(1014, 730);

const QString kUnsupported = QStringLiteral("Bild liegt in nicht unterstütztem Format vor!");

QString cannotOpen(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path);
}

class PictureLoading : public ::testing::Test
{
  protected:
    PictureFolder dir;
    pictures::PictureLoader loader;
};

} // namespace

TEST_F(PictureLoading, ExtensionChoosesTheDecoder)
{
    dir.jpeg(QStringLiteral("bild.jpg"), 40, 30);
    dir.jpeg(QStringLiteral("bild.Jpg"), 40, 30);
    dir.jpeg(QStringLiteral("BILD.JPEG"), 40, 30);
    dir.bitmap(QStringLiteral("bild.bmp"), 40, 30);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ord.ner")));
    dir.bitmap(QStringLiteral("ord.ner/bild"), 40, 30);
    dir.bitmap(QStringLiteral("bild.ico"), 40, 30);
    const QString blanks = dir.filePath(QStringLiteral("bild.jpg  "));

    struct Case
    {
        QString path;
        bool shown;
        QString failure;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("bild.Jpg")), true, {}},
        {dir.filePath(QStringLiteral("BILD.JPEG")), true, {}},
        {dir.filePath(QStringLiteral("bild.bmp")), true, {}},
        // Nothing to show and nothing to say.
        {dir.filePath(QStringLiteral("bild")), false, {}},
        {QString(), false, {}},
        {dir.path() + u'/', false, {}},
        {dir.filePath(QStringLiteral("bild.")), false, kUnsupported},
        {dir.filePath(QStringLiteral("ord.ner/bild")), false, kUnsupported},
        {dir.filePath(QStringLiteral("bild.ico")), false, kUnsupported},
        {dir.filePath(QStringLiteral("bild.emf")), false, kUnsupported},
        {dir.filePath(QStringLiteral("bild.wmf")), false, kUnsupported},
        // Chosen by the trimmed extension, opened under the name as given.
        {blanks, false, cannotOpen(blanks)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const pictures::BoxedPicture boxed = loader.load(c.path, kSmall, false);
        EXPECT_EQ(boxed.hasPicture(), c.shown);
        EXPECT_EQ(boxed.failure, c.failure);
        if (c.shown) {
            EXPECT_EQ(boxed.shown, QSize(40, 30));
            EXPECT_EQ(boxed.natural, QSize(40, 30));
            EXPECT_FALSE(boxed.stretch);
        }
    }
    EXPECT_EQ(pictures::unsupportedFormat(), kUnsupported);
}

TEST_F(PictureLoading, LoadingFailuresAreDescribed)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.jpg"));
    const QString badBitmap = dir.filePath(QStringLiteral("kaputt.bmp"));
    ASSERT_TRUE(writeFile(badBitmap, QByteArray("BM nothing else")));
    const QString bitmapAsJpeg = dir.bitmap(QStringLiteral("falsch.jpg"), 10, 10);
    const QString jpegAsBitmap = dir.jpeg(QStringLiteral("falsch.bmp"), 10, 10);

    struct Case
    {
        QString path;
        QString failure; // empty: any JPEG failure
    };
    const Case cases[] = {
        {missing, cannotOpen(missing)},
        {dir.path() + QStringLiteral("/.bmp"), cannotOpen(dir.path() + QStringLiteral("/.bmp"))},
        {badBitmap, QStringLiteral("Bitmap ist ungültig")},
        {jpegAsBitmap, QStringLiteral("Bitmap ist ungültig")},
        {bitmapAsJpeg, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const pictures::BoxedPicture boxed = loader.load(c.path, kSmall, false);
        EXPECT_FALSE(boxed.hasPicture());
        if (c.failure.isEmpty())
            EXPECT_TRUE(boxed.failure.startsWith(QStringLiteral("JPEG-Fehlernr. ")))
                << boxed.failure.toStdString();
        else
            EXPECT_EQ(boxed.failure, c.failure);
    }
}

// A name no file matches, even ignoring case, fails under the name as given.
TEST_F(PictureLoading, PictureNameWrittenOnWindowsFindsItsFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bilder_dic")));
    dir.bitmap(QStringLiteral("Bilder_dic/Haus.BMP"), 40, 30);
    dir.jpeg(QStringLiteral("Bilder_dic/baum.JPG"), 20, 10);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bilder_dic/Ordner.bmp")));
    struct Case
    {
        QString name;
        QSize shown; // empty: not found
    };
    const Case cases[] = {
        {QStringLiteral("Bilder_dic/haus.bmp"), {40, 30}}, {QStringLiteral("bilder_DIC/HAUS.bmp"), {40, 30}},
        {QStringLiteral("Bilder_dic/Baum.jpg"), {20, 10}}, {QStringLiteral("Bilder_dic/Baum.jpg "), {}},
        {QStringLiteral("Bilder_dic/Hau.bmp"), {}},        {QStringLiteral("Bilder_dic/ordner.bmp"), {}},
        {QStringLiteral("andere_dic/Haus.bmp"), {}},       {QStringLiteral("Bilder_dic\\haus.bmp"), {40, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = dir.filePath(c.name);
        const pictures::BoxedPicture boxed = loader.load(path, kSmall, false);
        EXPECT_EQ(boxed.hasPicture(), !c.shown.isEmpty());
        if (c.shown.isEmpty())
            EXPECT_EQ(boxed.failure, cannotOpen(path));
        else
            EXPECT_EQ(boxed.shown, c.shown);
    }
}

TEST_F(PictureLoading, FitsIntoTheBoxAndDecodesALargeJpegOnlyAsFarAsNeeded)
{
    const QString large = dir.jpeg(QStringLiteral("gross.jpg"), 2000, 1500);
    const QString small = dir.bitmap(QStringLiteral("klein.bmp"), 100, 100);
    const QString wide = dir.bitmap(QStringLiteral("breit.bmp"), 400, 200);
    struct Case
    {
        const char *name;
        QString path;
        QSize box;
        bool enlarge;
        qreal devicePixelRatio;
        QSize shown;
        bool stretch;
        QSize decoded;
    };
    const Case cases[] = {
        {"large JPEG in the small box: an eighth", large, kSmall, false, 1, {160, 120}, true, {250, 188}},
        {"on a screen of twice the density: a quarter",
         large,
         kSmall,
         false,
         2,
         {160, 120},
         true,
         {500, 375}},
        // 760.5 rounds to the even 760; half of 2000 falls short of 1014.
        {"in the viewer: whole", large, kViewer, true, 1, {1014, 760}, true, {2000, 1500}},
        {"small bitmap in the small box", small, kSmall, false, 1, {100, 100}, false, {100, 100}},
        {"small bitmap doubled in the viewer", small, kViewer, true, 1, {200, 200}, true, {100, 100}},
        // Width first: a box 300 wide and 100 high scales a wide picture by
        // its width, even though the result is higher than the box.
        {"wide bitmap in a wide low box", wide, {300, 100}, false, 1, {300, 150}, true, {400, 200}},
        {"wide bitmap in a narrow high box", wide, {100, 300}, false, 1, {100, 50}, true, {400, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pictures::BoxedPicture boxed = loader.load(c.path, c.box, c.enlarge, c.devicePixelRatio);
        ASSERT_TRUE(boxed.hasPicture()) << boxed.failure.toStdString();
        EXPECT_TRUE(boxed.failure.isEmpty());
        EXPECT_EQ(boxed.shown, c.shown);
        EXPECT_EQ(boxed.stretch, c.stretch);
        EXPECT_EQ(boxed.natural, c.path == large ? QSize(2000, 1500) : QImage(c.path).size());
        EXPECT_EQ(boxed.image.size(), c.decoded);
    }
}

// The quiz shows an entry's picture and its solution window the same file in
// the same box: the file is decoded once for both. What is kept is the
// picture of one file as it was, for one box.
TEST_F(PictureLoading, SameFileAndBoxAreDecodedOnce_ChangedFileOrOtherBoxAgain)
{
    const QString path = dir.jpeg(QStringLiteral("bild.jpg"), 400, 300);
    const QString other = dir.jpeg(QStringLiteral("anderes.jpg"), 400, 300);

    const pictures::BoxedPicture first = loader.load(path, kSmall, false);
    const pictures::BoxedPicture again = loader.load(path, kSmall, false);
    EXPECT_EQ(loader.loadings(), 1);
    EXPECT_EQ(again.shown, QSize(160, 120));
    EXPECT_TRUE(again.stretch);
    EXPECT_EQ(again.image, first.image);

    struct Step
    {
        const char *name;
        QString path;
        QSize box;
        bool enlarge;
        qreal devicePixelRatio;
        int loadings;
    };
    const Step steps[] = {
        {"the viewer's box", path, kViewer, true, 1, 2},
        {"the viewer's box again", path, kViewer, true, 1, 2},
        {"the same size without enlarging", path, kViewer, false, 1, 3},
        {"another density", path, kViewer, false, 2, 4},
        {"another file", other, kViewer, false, 2, 5},
        {"back to the first: only the last is kept", path, kViewer, false, 2, 6},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(loader.load(s.path, s.box, s.enlarge, s.devicePixelRatio).hasPicture());
        EXPECT_EQ(loader.loadings(), s.loadings);
    }

    // A changed file is decoded again, in the same box.
    EXPECT_EQ(loader.load(path, kViewer, true).shown, QSize(800, 600)); // doubled in the viewer
    EXPECT_EQ(loader.loadings(), 7);
    ASSERT_TRUE(writeFile(path, jpegBytes(JpegShape{.width = 200, .height = 100})));
    const pictures::BoxedPicture changed = loader.load(path, kViewer, true);
    EXPECT_EQ(loader.loadings(), 8);
    EXPECT_EQ(changed.natural, QSize(200, 100));
    EXPECT_EQ(changed.shown, QSize(400, 200));
}

// A failure is kept as a picture is; a file that is not there is looked for
// every time, so that a picture copied in later shows.
TEST_F(PictureLoading, FailureIsKept_MissingFileIsLookedForAgain)
{
    const QString bad = dir.filePath(QStringLiteral("kaputt.bmp"));
    ASSERT_TRUE(writeFile(bad, QByteArray("BM nothing else")));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(loader.load(bad, kSmall, false).failure, QStringLiteral("Bitmap ist ungültig"));
    EXPECT_EQ(loader.loadings(), 1);

    const QString missing = dir.filePath(QStringLiteral("spaeter.bmp"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(loader.load(missing, kSmall, false).failure, cannotOpen(missing));
    EXPECT_EQ(loader.loadings(), 3);
    dir.bitmap(QStringLiteral("spaeter.bmp"), 20, 20);
    EXPECT_EQ(loader.load(missing, kSmall, false).shown, QSize(20, 20));
    EXPECT_EQ(loader.loadings(), 4);
}
