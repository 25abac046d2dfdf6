/*
 * Checks how pictures are fitted into a control by fit2image and how PictureViewer sizes, titles
 * and places its window through anzeigen. The fixture holds one loader, one viewer and one
 * control, with scripted dialogs in place of a user. Handlers queued in modalHandlers run while
 * the viewer is open, so they must be queued before anzeigen is called, and the checks on the open
 * window sit inside them.
 */
#include "PictureViewer.h"
#include "ImageControl.h"
#include "JpegWriter.h"
#include "PictureBox.h"
#include "PictureFit.h"
#include "PictureFolder.h"
#include "PictureLoader.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kUnsupported = QStringLiteral("Bild liegt in nicht unterstütztem Format vor!");

// A fixed screen size handed to the viewer, so the expected sizes and positions do not depend on
// the machine running the tests.
QSize screen1024()
{
    return {1024, 768};
}

class PictureViewerTest : public ::testing::Test
{
  protected:
    ScriptedDialogs dialogs;
    PictureFolder dir;
    pictures::PictureLoader pictures;
    // Built from the loader and the dialogs, so both must stay declared above it: members are
    // initialised in the order of declaration.
    PictureViewer view{pictures, dialogs, nullptr, screen1024};
    ImageControl control;

    // The control as a previous picture left it.
    void showEarlierPicture()
    {
        control.setPicture(QImage(5, 5, QImage::Format_RGB32), QSize(5, 5));
        control.resize(77, 55);
        dialogs.shown.clear();
    }
};

} // namespace

// Every window shows its pictures through fit2image: what cannot be shown
// gives the warning the window shows, and the control stays empty at the size
// it had; a path without picture name only clears it.
TEST_F(PictureViewerTest, Fit2image_WarnsAndLeavesTheControlEmpty)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.jpg"));
    const QString badBitmap = dir.filePath(QStringLiteral("kaputt.bmp"));
    ASSERT_TRUE(writeFile(badBitmap, QByteArray("BM nothing else")));
    // A bitmap under a .jpg name: the JPEG warning expected below shows that the extension picks
    // the decoder, not the content.
    const QString bitmapAsJpeg = dir.bitmap(QStringLiteral("falsch.jpg"), 10, 10);

    showEarlierPicture();
    QStringList warnings;
    // The order matters, because the warnings are checked by index afterwards. The last path ends
    // in a slash and has no file name, so five paths give four warnings.
    for (const QString &path :
         {missing, badBitmap, bitmapAsJpeg, dir.filePath(QStringLiteral("bild.ico")), dir.path() + u'/'}) {
        const FittedPicture fitted = fit2image(pictures, path, control, kPictureBox, false);
        EXPECT_FALSE(fitted.shown);
        if (!fitted.warning.isEmpty())
            warnings << fitted.warning;
    }
    EXPECT_FALSE(control.hasPicture());
    // Still the size set by showEarlierPicture, after all five failures.
    EXPECT_EQ(control.size(), QSize(77, 55));
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_EQ(warnings[0], QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
    EXPECT_EQ(warnings[1], QStringLiteral("Bitmap ist ungültig"));
    EXPECT_TRUE(warnings[2].startsWith(QStringLiteral("JPEG-Fehlernr. "))) << warnings[2].toStdString();
    EXPECT_EQ(warnings[3], kUnsupported);
}

TEST_F(PictureViewerTest, Fit2image_SizesTheControlForTheBox)
{
    EXPECT_TRUE(
        fit2image(pictures, dir.jpeg(QStringLiteral("gross.jpg"), 2000, 1500), control, kPictureBox, false)
            .shown);
    // The width limits the fit: 2000 shrinks to 160, and 1500 * 160 / 2000 gives 120.
    EXPECT_EQ(control.size(), QSize(160, 120));
    EXPECT_TRUE(control.stretch());
    EXPECT_EQ(control.naturalSize(), QSize(2000, 1500));
    // The decoded image is smaller than the natural size: 2000 / 8 is 250 and 1500 / 8 is 187.5,
    // rounded up to 188. That is still more than the 160x120 displayed.
    EXPECT_EQ(control.image().size(), QSize(250, 188)); // 1/8

    EXPECT_TRUE(
        fit2image(pictures, dir.bitmap(QStringLiteral("klein.bmp"), 100, 100), control, kPictureBox, false)
            .shown);
    // Smaller than the box, so it keeps its own size and needs no stretching.
    EXPECT_EQ(control.size(), QSize(100, 100));
    EXPECT_FALSE(control.stretch());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PictureViewerTest, ViewerSizesCaptionsAndPlacesItsWindow)
{
    struct Case
    {
        QString path;
        QSize client;
    };
    // The wide picture is limited by width, 10 less than the screen's 1024; its height follows as
    // 1900 * 1014 / 2000 = 963.3, taken as 963, and is not held to the screen's 768. The small one
    // is enlarged to 200x200.
    const Case cases[] = {
        {dir.jpeg(QStringLiteral("breit.jpg"), 2000, 1900), {1014, 963}},
        {dir.bitmap(QStringLiteral("klein.bmp"), 100, 100), {200, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        bool opened = false;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            opened = true;
            EXPECT_EQ(&window, &view);
            EXPECT_EQ(window.size(), c.client);
            EXPECT_EQ(view.i_pic().geometry(), QRect(QPoint(0, 0), c.client));
            EXPECT_EQ(
                window.windowTitle(),
                c.path + QStringLiteral(" - dagestellt: %1*%2").arg(c.client.width()).arg(c.client.height()));
            const int outer = window.frameGeometry().width();
            // Centred across the 1024 wide screen and flush with its top. With an outer width of
            // 200 the left edge is 512 - 100 = 412; an odd width leaves a half for roundHalfEven
            // to settle.
            EXPECT_EQ(window.frameGeometry().topLeft(),
                      QPoint(picturefit::roundHalfEven(512 - outer / 2.0), 0));
            // A click on the picture does nothing here.
            QTest::mouseClick(&view.i_pic(), Qt::LeftButton, {}, QPoint(5, 5));
            return QDialog::Rejected;
        });
        view.anzeigen(c.path);
        EXPECT_TRUE(opened);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PictureViewerTest, WindowIsADialogWithACloseBoxOnly)
{
    const Qt::WindowFlags flags = view.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("picview"));
    // The sizes before any picture has been shown; anzeigen changes them.
    EXPECT_EQ(view.size(), QSize(326, 315));
    EXPECT_EQ(view.i_pic().geometry(), QRect(0, 0, 177, 145));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(view.minimumSize(), view.maximumSize());

    // Keys do not close it; the close box does.
    const QString path = dir.bitmap(QStringLiteral("klein.bmp"), 10, 10);
    dialogs.modalHandlers.push_back([](QDialog &window) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(&window, key);
        EXPECT_TRUE(window.isVisible());
        window.close();
        EXPECT_FALSE(window.isVisible());
        return QDialog::Rejected;
    });
    view.anzeigen(path);
    // The queue is empty only if the window opened and took the handler, so the checks inside it
    // did run.
    EXPECT_TRUE(dialogs.modalHandlers.empty());
}

TEST_F(PictureViewerTest, EntryWithoutPictureOpensEmptyAtTheControlsSize)
{
    // The first time: i_pic's design size. A missing picture warns first.
    const QString noPicture = dir.path() + u'/';
    const QString missing = dir.filePath(QStringLiteral("fehlt.bmp"));
    for (const QString &path : {noPicture, missing}) {
        SCOPED_TRACE(path.toStdString());
        bool opened = false;
        dialogs.modalHandlers.push_back([&](QDialog &window) {
            opened = true;
            EXPECT_FALSE(view.i_pic().hasPicture());
            // Neither path yields a picture to size by, so the second pass finds the same size as
            // the first.
            EXPECT_EQ(window.size(), QSize(177, 145));
            EXPECT_EQ(window.windowTitle(), path + QStringLiteral(" - dagestellt: 177*145"));
            return QDialog::Rejected;
        });
        view.anzeigen(path);
        EXPECT_TRUE(opened);
    }
    // Comparing the whole list also proves that the path without a file name gave no warning.
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
              QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing)});

    // An empty path shows nothing at all.
    dialogs.modalHandlers.push_back([](QDialog &) {
        ADD_FAILURE() << "opened";
        return QDialog::Rejected;
    });
    view.anzeigen(QString());
    // The handler is still queued, so no window opened to use it up.
    EXPECT_EQ(dialogs.modalHandlers.size(), 1u);
}
