#include "PictureBitmap.h"
#include "JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include <sys/stat.h>

namespace {

const QString kSuite = QStringLiteral(MERKULON_TESTDATA "/bmpsuite/");

struct SuiteFile
{
    QString file; // "g/pal1.bmp"
    QString folder;
    QSize header; // as the header states it
};

// MANIFEST.tsv: file, folder, width, height, ... with a header line.
std::vector<SuiteFile> suiteFiles()
{
    std::vector<SuiteFile> files;
    QFile manifest(kSuite + QStringLiteral("MANIFEST.tsv"));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return files;
    QTextStream in(&manifest);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() >= 4)
            files.push_back({fields[0], fields[1], QSize(fields[2].toInt(), fields[3].toInt())});
    }
    return files;
}

} // namespace

TEST(PictureBitmap, SuiteGoodFilesLoadAndNoFileLoadsWrongly)
{
    // The suite is the project's shared test data, kept beside the
    // repository rather than in it; a clone elsewhere reports the test as
    // skipped instead of failing on files it cannot have.
    if (!QDir(kSuite).exists())
        GTEST_SKIP() << "BMP suite not found at " << kSuite.toStdString();
    const std::vector<SuiteFile> files = suiteFiles();
    ASSERT_EQ(files.size(), 89u);
    std::map<QString, std::pair<int, int>> counts; // folder: loaded, all
    for (const SuiteFile &f : files) {
        SCOPED_TRACE(f.file.toStdString());
        const platform::LoadedPicture loaded = platform::loadBitmap(kSuite + f.file);
        auto &[loadedCount, all] = counts[f.folder];
        ++all;
        if (loaded.loaded()) {
            ++loadedCount;
            EXPECT_FALSE(loaded.image.isNull());
            EXPECT_EQ(loaded.natural, loaded.image.size());
        } else {
            EXPECT_EQ(loaded.failure, QStringLiteral("Bitmap ist ungültig"));
        }
        if (f.folder == u"g") {
            EXPECT_TRUE(loaded.loaded());
            EXPECT_EQ(loaded.natural, f.header);
        }
    }
    for (const auto &[folder, count] : counts)
        std::cout << "bmpsuite " << folder.toStdString() << "/: " << count.first << " of " << count.second
                  << " load\n";
}

TEST(PictureBitmap, MissingFileAndOtherContentFail)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.bmp"));
    EXPECT_EQ(platform::loadBitmap(missing).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
    EXPECT_EQ(platform::loadBitmap(dir.path()).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dir.path()));
    const QString pipe = dir.filePath(QStringLiteral("rohr.bmp")); // no writer to wait for
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(platform::loadBitmap(pipe).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(pipe));

    // Only the bitmap reader is asked, whatever the content is.
    const QString jpeg = dir.filePath(QStringLiteral("foto.bmp"));
    ASSERT_TRUE(writeFile(jpeg, jpegBytes(JpegShape{})));
    EXPECT_EQ(platform::loadBitmap(jpeg).failure, QStringLiteral("Bitmap ist ungültig"));
    const QString empty = dir.filePath(QStringLiteral("leer.bmp"));
    ASSERT_TRUE(writeFile(empty, {}));
    EXPECT_EQ(platform::loadBitmap(empty).failure, QStringLiteral("Bitmap ist ungültig"));
}
