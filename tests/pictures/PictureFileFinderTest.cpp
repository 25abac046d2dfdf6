#include "PictureFileFinder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

#include <sys/time.h>

namespace {

class FileFinding : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    pictures::PictureFileFinder finder;

    void touch(const QString &name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The folder as if it had last changed `ago` seconds before now.
    void ageFolder(int ago, const QString &folder = QString())
    {
        const timeval then{std::time(nullptr) - ago, 0};
        const timeval times[2] = {then, then};
        const QString path = folder.isEmpty() ? dir.path() : dir.filePath(folder);
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
    }

    QString find(const QString &name) { return finder.find(dir.filePath(name)); }
};

} // namespace

// Dictionaries made on Windows name their pictures without regard to case
// ("Haus.jpg" for the camera's Haus.JPG) and may use "\\" between folder and
// file.
TEST_F(FileFinding, NameWrittenOnWindowsFindsItsFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bilder_dic")));
    touch(QStringLiteral("Bilder_dic/Haus.BMP"));
    touch(QStringLiteral("Bilder_dic/baum.JPG"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bilder_dic/Ordner.bmp")));
    struct Case
    {
        QString name;
        QString found; // empty: the name as given
    };
    const Case cases[] = {
        {QStringLiteral("Bilder_dic/Haus.BMP"), {}},
        {QStringLiteral("Bilder_dic/haus.bmp"), QStringLiteral("Bilder_dic/Haus.BMP")},
        {QStringLiteral("bilder_DIC/HAUS.bmp"), QStringLiteral("Bilder_dic/Haus.BMP")},
        {QStringLiteral("Bilder_dic/Baum.jpg"), QStringLiteral("Bilder_dic/baum.JPG")},
        {QStringLiteral("Bilder_dic\\Haus.BMP"), QStringLiteral("Bilder_dic/Haus.BMP")},
        {QStringLiteral("BILDER_dic\\haus.bmp"), QStringLiteral("Bilder_dic/Haus.BMP")},
        // Nothing matches: the name as given, so that the failure names it.
        {QStringLiteral("Bilder_dic/Baum.jpg "), {}},
        {QStringLiteral("Bilder_dic/Hau.bmp"), {}},
        {QStringLiteral("andere_dic/Haus.bmp"), {}},
        // A folder is no picture file.
        {QStringLiteral("Bilder_dic/ordner.bmp"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(find(c.name), dir.filePath(c.found.isEmpty() ? c.name : c.found));
    }
    EXPECT_EQ(finder.find(QString()), QString());
}

TEST_F(FileFinding, UnchangedFolderIsReadOnceForAllNames)
{
    touch(QStringLiteral("Haus.JPG"));
    touch(QStringLiteral("HAUS.jpg"));
    touch(QStringLiteral("baum.bmp"));
    ageFolder(3600);

    EXPECT_EQ(find(QStringLiteral("haus.jpg")),
              dir.filePath(QStringLiteral("HAUS.jpg"))); // first when sorted
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(find(QStringLiteral("BAUM.BMP")), dir.filePath(QStringLiteral("baum.bmp")));
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(finder.folderReadings(), 1);

    // A new picture changes the folder: it is read again and the picture found.
    touch(QStringLiteral("Neu.jpg"));
    EXPECT_EQ(find(QStringLiteral("neu.jpg")), dir.filePath(QStringLiteral("Neu.jpg")));
    EXPECT_EQ(finder.folderReadings(), 2);
    // Changed moments ago, it is not trusted to be unchanged: another change
    // in the same clock tick would leave its time as it is.
    EXPECT_EQ(find(QStringLiteral("fehlt.jpg")), dir.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(finder.folderReadings(), 3);
    ageFolder(60);
    find(QStringLiteral("fehlt.jpg"));
    find(QStringLiteral("fehlt.jpg"));
    EXPECT_EQ(finder.folderReadings(), 4);

    // Another finder keeps listings of its own.
    pictures::PictureFileFinder other;
    EXPECT_EQ(other.find(dir.filePath(QStringLiteral("HAUS.JPG"))), dir.filePath(QStringLiteral("HAUS.jpg")));
    EXPECT_EQ(other.folderReadings(), 1);
    EXPECT_EQ(finder.folderReadings(), 4);
}

TEST_F(FileFinding, FourFoldersAreKept)
{
    const QStringList folders{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                              QStringLiteral("d"), QStringLiteral("e")};
    for (const QString &folder : folders) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        ageFolder(3600, folder);
    }
    const auto missingIn = [&](const QString &folder) {
        find(folder + QStringLiteral("/fehlt.jpg"));
        return finder.folderReadings();
    };
    for (const QString &folder : folders.first(4))
        missingIn(folder);
    EXPECT_EQ(finder.folderReadings(), 4);
    for (const QString &folder : folders.first(4))
        EXPECT_EQ(missingIn(folder), 4) << folder.toStdString();
    // A fifth replaces the one read longest ago.
    EXPECT_EQ(missingIn(QStringLiteral("e")), 5);
    EXPECT_EQ(missingIn(QStringLiteral("b")), 5);
    EXPECT_EQ(missingIn(QStringLiteral("a")), 6);
}
