#include "BitmapLoading.h"
#include "JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

#include <sys/stat.h>

namespace {

const QString kSuite = QStringLiteral(MERKULON_TESTDATA "/bmpsuite/");

struct SuiteFile
{
    QString file; // "g/pal1.bmp"
    QString folder;
    QSize header;        // as the header states it
    bool referencesOpen; // both reference decoders of the suite open it
};

// MANIFEST.tsv: file, folder, width, height, bits, compression, whether
// each of two reference decoders opens it, ... with a header line.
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
        if (fields.size() >= 8)
            files.push_back({fields[0], fields[1], QSize(fields[2].toInt(), fields[3].toInt()),
                             fields[6] == u"yes" && fields[7] == u"yes"});
    }
    return files;
}

} // namespace

TEST(BitmapLoading, SuiteGoodFilesLoadAndNoFileLoadsWrongly)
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
        const pictures::LoadedPicture loaded = pictures::loadBitmap(kSuite + f.file);
        auto &[loadedCount, all] = counts[f.folder];
        ++all;
        if (loaded.loaded()) {
            ++loadedCount;
            EXPECT_FALSE(loaded.image.isNull());
            EXPECT_EQ(loaded.natural, loaded.image.size());
        } else {
            EXPECT_EQ(loaded.failure, QStringLiteral("Bitmap ist ungültig"));
        }
        if (f.folder == u"g" || f.referencesOpen) {
            EXPECT_TRUE(loaded.loaded());
            EXPECT_EQ(loaded.natural, f.header);
        }
    }
    for (const auto &[folder, count] : counts)
        std::cout << "bmpsuite " << folder.toStdString() << "/: " << count.first << " of " << count.second
                  << " load\n";
}

TEST(BitmapLoading, MissingFileAndOtherContentFail)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.bmp"));
    EXPECT_EQ(pictures::loadBitmap(missing).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
    EXPECT_EQ(pictures::loadBitmap(dir.path()).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dir.path()));
    const QString pipe = dir.filePath(QStringLiteral("rohr.bmp")); // no writer to wait for
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(pictures::loadBitmap(pipe).failure,
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(pipe));

    // Only the bitmap reader is asked, whatever the content is.
    const QString jpeg = dir.filePath(QStringLiteral("foto.bmp"));
    ASSERT_TRUE(writeFile(jpeg, jpegBytes(JpegShape{})));
    EXPECT_EQ(pictures::loadBitmap(jpeg).failure, QStringLiteral("Bitmap ist ungültig"));
    const QString empty = dir.filePath(QStringLiteral("leer.bmp"));
    ASSERT_TRUE(writeFile(empty, {}));
    EXPECT_EQ(pictures::loadBitmap(empty).failure, QStringLiteral("Bitmap ist ungültig"));
}

namespace {

void putLe(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xFF);
}

// A bitmap with the 40-byte header: 24-bit rows of one colour, or, with
// rle8, an 8-bit run-length encoded picture of grey rows.
QByteArray bitmapBytes(int width, int height, bool rle8 = false)
{
    QByteArray palette;
    QByteArray pixels;
    if (rle8) {
        for (int i = 0; i < 256; ++i)
            palette += QByteArray(3, char(i)) + '\0';
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; x += 255)
                pixels += QByteArray{char(std::min(255, width - x)), char(y)};
            pixels += QByteArray(2, '\0'); // end of line
        }
        pixels += QByteArray("\0\1", 2); // end of bitmap
    } else {
        const int row = (width * 3 + 3) / 4 * 4;
        pixels = QByteArray(qsizetype(row) * height, char(0x80));
    }
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe(bytes, 2, quint32(54 + palette.size() + pixels.size()), 4);
    putLe(bytes, 10, quint32(54 + palette.size()), 4);
    putLe(bytes, 14, 40, 4);
    putLe(bytes, 18, quint32(width), 4);
    putLe(bytes, 22, quint32(height), 4);
    putLe(bytes, 26, 1, 2);
    putLe(bytes, 28, rle8 ? 8 : 24, 2);
    putLe(bytes, 30, rle8 ? 1 : 0, 4);
    putLe(bytes, 34, quint32(pixels.size()), 4);
    return bytes + palette + pixels;
}

} // namespace

TEST(BitmapLoading, FileWithoutThePixelsItsHeaderPromisesIsInvalid)
{
    const QByteArray whole = bitmapBytes(320, 240);
    const QByteArray rle = bitmapBytes(320, 240, true);
    QByteArray claimsHuge = bitmapBytes(1, 1).left(54);
    putLe(claimsHuge, 18, 8192, 4);
    putLe(claimsHuge, 22, 8192, 4);
    putLe(claimsHuge, 28, 32, 2);
    claimsHuge += QByteArray(46, '\0');

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool loads;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"run-length encoded, whole", rle, true},
        {"cut to its first 55 bytes", whole.left(55), false},
        {"header only", whole.left(54), false},
        {"cut in half", whole.left(whole.size() / 2), false},
        {"last byte missing", whole.chopped(1), false},
        {"100 bytes claiming 8192 x 8192 at 32 bits", claimsHuge, false},
        {"run-length encoded, cut before its end", rle.chopped(2), false},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("bild.bmp"));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const pictures::LoadedPicture loaded = pictures::loadBitmap(path);
        if (c.loads) {
            ASSERT_TRUE(loaded.loaded()) << loaded.failure.toStdString();
            EXPECT_EQ(loaded.natural, QSize(320, 240));
        } else {
            EXPECT_EQ(loaded.failure, QStringLiteral("Bitmap ist ungültig"));
        }
    }
}
