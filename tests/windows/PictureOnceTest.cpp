#include "../platform/JpegWriter.h"
#include "ImageControl.h"
#include "MainFixture.h"
#include "PictureKept.h"

#include <QDir>
#include <QLineEdit>

// The quiz shows an entry's picture, then its solution window the same file
// in the same 160 box: the file is decoded once for both.
TEST_F(MainWindowTest, QuizPictureAndSolutionDecodeThePictureOnce)
{
    writeFile(QStringLiteral("bilder.dic"), QStringLiteral("[A]\t[B]\t[C]\t[D]\n\n"
                                                           "Hund\tdog\tTier\thund.jpg\n"
                                                           "Katze\tcat\tTier\tkatze.jpg\n"));
    start();
    choose(QStringLiteral("bilder.dic"));
    ASSERT_TRUE(QDir().mkpath(qs(daten().bildpfad)));
    for (int entry : {0, 1})
        ASSERT_TRUE(
            ::writeFile(qs(picturePath(daten(), entry)), jpegBytes(JpegShape{.width = 400, .height = 300})));

    std::vector<bool> solutionPictures;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (&window == loesung)
            solutionPictures.push_back(
                window.findChild<ImageControl *>(QStringLiteral("i_pic"))->hasPicture());
        return 0;
    };
    const int before = platform::pictureLoadings();
    click("starten");
    EXPECT_EQ(platform::pictureLoadings(), before + 1);
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("x"));
    click("weiter"); // the first solution, then the second entry
    EXPECT_EQ(platform::pictureLoadings(), before + 2);
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("x"));
    click("weiter");
    EXPECT_EQ(platform::pictureLoadings(), before + 2);
    EXPECT_EQ(solutionPictures, (std::vector<bool>{true, true}));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}

// What is kept is the picture of one file as it was, for one box.
TEST(PictureKept, ChangedFileOrOtherBoxIsDecodedAgain)
{
    QTemporaryDir dir;
    ASSERT_FALSE(dir.path().contains(u'.'));
    const QString path = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(::writeFile(path, jpegBytes(JpegShape{.width = 400, .height = 300})));
    Tpicview view;
    ImageControl control;
    const int before = platform::pictureLoadings();

    view.fit2image(path, control, 160, 160, false);
    view.fit2image(path, control, 160, 160, false);
    EXPECT_EQ(platform::pictureLoadings(), before + 1);
    view.fit2image(path, control, 730, 1014, true);
    EXPECT_EQ(platform::pictureLoadings(), before + 2);
    EXPECT_EQ(control.size(), QSize(800, 600)); // doubled in the viewer
    ASSERT_TRUE(::writeFile(path, jpegBytes(JpegShape{.width = 200, .height = 100})));
    view.fit2image(path, control, 730, 1014, true);
    EXPECT_EQ(platform::pictureLoadings(), before + 3);
    EXPECT_EQ(control.naturalSize(), QSize(200, 100));
}
