#include "PictureLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

#include <sys/time.h>

namespace {

class PictureLookup : public ::testing::Test
{
  protected:
    QTemporaryDir dir;

    void touch(const QString &name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The folder as if it had last changed `ago` seconds before now.
    void ageFolder(int ago)
    {
        const timeval then{std::time(nullptr) - ago, 0};
        const timeval times[2] = {then, then};
        ASSERT_EQ(::utimes(QFile::encodeName(dir.path()).constData(), times), 0);
    }

    QString find(const QString &name) { return platform::pictureFileIgnoringCase(dir.filePath(name)); }
};

} // namespace

TEST_F(PictureLookup, UnchangedFolderIsReadOnceForAllNames)
{
    touch(QStringLiteral("Haus.JPG"));
    touch(QStringLiteral("HAUS.jpg"));
    touch(QStringLiteral("baum.bmp"));
    ageFolder(3600);
    const int before = platform::pictureFolderReadings();

    EXPECT_EQ(find(QStringLiteral("haus.jpg")),
              dir.filePath(QStringLiteral("HAUS.jpg"))); // first when sorted
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(find(QStringLiteral("BAUM.BMP")), dir.filePath(QStringLiteral("baum.bmp")));
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(platform::pictureFolderReadings(), before + 1);

    // A new picture changes the folder: it is read again and the picture found.
    touch(QStringLiteral("Neu.jpg"));
    EXPECT_EQ(find(QStringLiteral("neu.jpg")), dir.filePath(QStringLiteral("Neu.jpg")));
    EXPECT_EQ(platform::pictureFolderReadings(), before + 2);
    // Changed moments ago, it is not trusted to be unchanged: another change
    // in the same clock tick would leave its time as it is.
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(platform::pictureFolderReadings(), before + 3);
    ageFolder(60);
    find(QStringLiteral("fehlt.jpg"));
    find(QStringLiteral("fehlt.jpg"));
    EXPECT_EQ(platform::pictureFolderReadings(), before + 4);
}
