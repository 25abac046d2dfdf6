#include "KeptPicture.h"
#include "JpegWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

pictures::LoadedPicture picture(int width)
{
    pictures::LoadedPicture loaded;
    loaded.image = QImage(width, 10, QImage::Format_RGB32);
    loaded.natural = loaded.image.size();
    return loaded;
}

} // namespace

// Two large pictures are never held at once: when another file is loaded,
// the one kept before is let go before the new one is decoded.
TEST(KeptPicture, PictureBeforeIsDroppedBeforeTheNextLoads)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("eins.jpg"));
    const QString second = dir.filePath(QStringLiteral("zwei.jpg"));
    ASSERT_TRUE(writeFile(first, "1"));
    ASSERT_TRUE(writeFile(second, "2"));
    const pictures::PictureBox box{QSize(160, 160)};
    pictures::KeptPicture kept;

    QImage shown = kept.load(first, box, [] { return picture(10); }).image;
    EXPECT_FALSE(shown.isDetached()); // kept as well
    bool loaded = false;
    kept.load(second, box, [&] {
        loaded = true;
        EXPECT_TRUE(shown.isDetached()) << "the picture before is still kept";
        return picture(20);
    });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(kept.loadings(), 2);

    // The same file in the same box: kept, not loaded.
    const QImage again = kept.load(second, box,
                                   [] {
                                       ADD_FAILURE() << "loaded again";
                                       return picture(30);
                                   })
                             .image;
    EXPECT_EQ(again.width(), 20);
    EXPECT_EQ(kept.loadings(), 2);
}

// A file that cannot be looked at (missing, a folder) is loaded every time,
// and leaves the kept picture as it is.
TEST(KeptPicture, PathThatIsNoFileIsLoadedEveryTime)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(writeFile(file, "1"));
    const pictures::PictureBox box{QSize(160, 160)};
    pictures::KeptPicture kept;
    kept.load(file, box, [] { return picture(10); });

    for (const QString &path : {dir.filePath(QStringLiteral("fehlt.jpg")), dir.path()}) {
        for (int i = 0; i < 2; ++i)
            kept.load(path, box, [] { return pictures::pictureFailure(QStringLiteral("nicht da")); });
    }
    EXPECT_EQ(kept.loadings(), 5);
    EXPECT_EQ(kept.load(file, box, [] { return picture(30); }).image.width(), 10);
    EXPECT_EQ(kept.loadings(), 5);
}
