/*
 * Runs a two-entry quiz through the main window and reads the picture loader's counter after each
 * step. The modal handler stands in for the user: it notes whether each solution window has its
 * picture, then lets the quiz go on. A second decode for a solution would push the counter past
 * the expected value.
 */
#include "ImageControl.h"
#include "JpegWriter.h"
#include "MainWindowFixture.h"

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
    ASSERT_TRUE(QDir().mkpath(toQString(session->location().bildpfad)));
    for (int entry : {0, 1})
        ASSERT_TRUE(::writeFile(toQString(session->picturePath(entry)),
                                jpegBytes(JpegShape{.width = 400, .height = 300})));

    std::vector<bool> solutionPictures;
    dialogs.defaultModalHandler = [&](QDialog &window) {
        if (qobject_cast<SolutionWindow *>(&window) != nullptr)
            solutionPictures.push_back(
                window.findChild<ImageControl *>(QStringLiteral("i_pic"))->hasPicture());
        return 0;
    };
    // Counts are taken relative to this value, so loads made before the quiz starts do not matter.
    const int before = pictures.loadings();
    click("starten");
    EXPECT_EQ(pictures.loadings(), before + 1);
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("x"));
    click("weiter"); // the first solution, then the second entry
    EXPECT_EQ(pictures.loadings(), before + 2);
    QTest::keyClicks(widget<QLineEdit>("antwort"), QStringLiteral("x"));
    // No third entry follows the second solution, so the counter has to stay at two.
    click("weiter");
    EXPECT_EQ(pictures.loadings(), before + 2);
    EXPECT_EQ(solutionPictures, (std::vector<bool>{true, true}));
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).isEmpty());
}
