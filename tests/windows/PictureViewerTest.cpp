#include "../platform/JpegWriter.h"
#include "ImageControl.h"
#include "PictureFit.h"
#include "ScriptedDialogs.h"
#include "Unit3.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kUnsupported = QStringLiteral("Bild liegt in nicht unterstütztem Format vor!");

QSize screen1024()
{
    return {1024, 768};
}

class Picview : public ::testing::Test
{
  protected:
    ScriptedDialogs dialogs;
    ScopedDialogs installed{dialogs};
    QTemporaryDir dir;
    Tpicview view;
    ImageControl control;

    void SetUp() override
    {
        ASSERT_FALSE(dir.path().contains(u'.')) << "the picture rules read a dot in a folder as an extension";
        setScreenSizeSource(screen1024);
    }
    void TearDown() override { setScreenSizeSource(nullptr); }

    QString jpeg(const QString &name, int width, int height)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, jpegBytes(JpegShape{.width = width, .height = height, .quality = 50})));
        return path;
    }

    QString bitmap(const QString &name, int width, int height)
    {
        const QString path = dir.filePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // The control as a previous picture left it.
    void showEarlierPicture()
    {
        control.setPicture(QImage(5, 5, QImage::Format_RGB32), QSize(5, 5));
        control.resize(77, 55);
        dialogs.shown.clear();
    }
};

} // namespace

TEST_F(Picview, ExtensionChoosesTheDecoder)
{
    jpeg(QStringLiteral("bild.jpg"), 40, 30);
    jpeg(QStringLiteral("bild.Jpg"), 40, 30);
    jpeg(QStringLiteral("BILD.JPEG"), 40, 30);
    bitmap(QStringLiteral("bild.bmp"), 40, 30);
    QDir(dir.path()).mkdir(QStringLiteral("ord.ner"));
    const QString blanks = dir.filePath(QStringLiteral("bild.jpg  "));

    struct Case
    {
        QString path;
        bool shown;
        QStringList warnings;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("bild.Jpg")), true, {}},
        {dir.filePath(QStringLiteral("BILD.JPEG")), true, {}},
        {dir.filePath(QStringLiteral("bild.bmp")), true, {}},
        {dir.filePath(QStringLiteral("bild")), false, {}},
        {QString(), false, {}},
        {dir.path() + u'/', false, {}},
        {dir.filePath(QStringLiteral("bild.")), false, {kUnsupported}},
        {dir.filePath(QStringLiteral("ord.ner/bild")), false, {kUnsupported}},
        {dir.filePath(QStringLiteral("bild.ico")), false, {kUnsupported}},
        {dir.filePath(QStringLiteral("bild.emf")), false, {kUnsupported}},
        {dir.filePath(QStringLiteral("bild.wmf")), false, {kUnsupported}},
        // Chosen by the trimmed extension, opened under the name as given.
        {blanks, false, {QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(blanks)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        showEarlierPicture();
        view.fit2image(c.path, control, 160, 160, false);
        EXPECT_EQ(control.hasPicture(), c.shown);
        EXPECT_EQ(control.size(), c.shown ? QSize(40, 30) : QSize(77, 55));
        EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), c.warnings);
    }
}

TEST_F(Picview, LoadingFailuresWarnAndLeaveTheControlEmpty)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt.jpg"));
    const QString badBitmap = dir.filePath(QStringLiteral("kaputt.bmp"));
    ASSERT_TRUE(writeFile(badBitmap, QByteArray("BM nothing else")));
    const QString bitmapAsJpeg = bitmap(QStringLiteral("falsch.jpg"), 10, 10);

    showEarlierPicture();
    view.fit2image(missing, control, 160, 160, false);
    view.fit2image(badBitmap, control, 160, 160, false);
    view.fit2image(bitmapAsJpeg, control, 160, 160, false);
    EXPECT_FALSE(control.hasPicture());
    EXPECT_EQ(control.size(), QSize(77, 55));
    const QStringList warnings = dialogs.texts(QStringLiteral("warning"));
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0], QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing));
    EXPECT_EQ(warnings[1], QStringLiteral("Bitmap ist ungültig"));
    EXPECT_TRUE(warnings[2].startsWith(QStringLiteral("JPEG-Fehlernr. "))) << warnings[2].toStdString();
}

// Dictionaries made on Windows name their pictures without regard to case
// ("Haus.jpg" for the camera's Haus.JPG) and may use "\\" between folder and
// file; such a name still finds its file.
// A name no file matches, even ignoring case, fails under the name as given.
TEST_F(Picview, PictureNameWrittenOnWindowsFindsItsFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bilder_dic")));
    bitmap(QStringLiteral("Bilder_dic/Haus.BMP"), 40, 30);
    jpeg(QStringLiteral("Bilder_dic/baum.JPG"), 20, 10);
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
        showEarlierPicture();
        const QString path = dir.filePath(c.name);
        view.fit2image(path, control, 160, 160, false);
        EXPECT_EQ(control.hasPicture(), !c.shown.isEmpty());
        if (c.shown.isEmpty())
            EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
                      QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path)});
        else
            EXPECT_EQ(control.size(), c.shown);
    }
}

TEST_F(Picview, FitsIntoTheBoxAndDecodesALargeJpegOnlyAsFarAsNeeded)
{
    view.fit2image(jpeg(QStringLiteral("gross.jpg"), 2000, 1500), control, 160, 160, false);
    EXPECT_EQ(control.size(), QSize(160, 120));
    EXPECT_TRUE(control.stretch());
    EXPECT_EQ(control.naturalSize(), QSize(2000, 1500));
    EXPECT_EQ(control.image().size(), QSize(250, 188)); // 1/8

    view.fit2image(bitmap(QStringLiteral("klein.bmp"), 100, 100), control, 160, 160, false);
    EXPECT_EQ(control.size(), QSize(100, 100));
    EXPECT_FALSE(control.stretch());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Picview, ViewerSizesCaptionsAndPlacesItsWindow)
{
    struct Case
    {
        QString path;
        QSize client;
    };
    const Case cases[] = {
        {jpeg(QStringLiteral("breit.jpg"), 2000, 1900), {1014, 963}},
        {bitmap(QStringLiteral("klein.bmp"), 100, 100), {200, 200}},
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
            EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(picture::roundHalfEven(512 - outer / 2.0), 0));
            // A click on the picture does nothing here.
            QTest::mouseClick(&view.i_pic(), Qt::LeftButton, {}, QPoint(5, 5));
            return QDialog::Rejected;
        });
        view.anzeigen(c.path);
        EXPECT_TRUE(opened);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Picview, WindowIsADialogWithACloseBoxOnly)
{
    const Qt::WindowFlags flags = view.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("picview"));
    EXPECT_EQ(view.size(), QSize(326, 315));
    EXPECT_EQ(view.i_pic().geometry(), QRect(0, 0, 177, 145));
    EXPECT_EQ(view.minimumSize(), view.maximumSize());

    // Keys do not close it; the close box does.
    const QString path = bitmap(QStringLiteral("klein.bmp"), 10, 10);
    dialogs.modalHandlers.push_back([](QDialog &window) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(&window, key);
        EXPECT_TRUE(window.isVisible());
        window.close();
        EXPECT_FALSE(window.isVisible());
        return QDialog::Rejected;
    });
    view.anzeigen(path);
    EXPECT_TRUE(dialogs.modalHandlers.empty());
}

TEST_F(Picview, EntryWithoutPictureOpensEmptyAtTheControlsSize)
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
            EXPECT_EQ(window.size(), QSize(177, 145));
            EXPECT_EQ(window.windowTitle(), path + QStringLiteral(" - dagestellt: 177*145"));
            return QDialog::Rejected;
        });
        view.anzeigen(path);
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
              QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(missing)});

    // An empty path shows nothing at all.
    dialogs.modalHandlers.push_back([](QDialog &) {
        ADD_FAILURE() << "opened";
        return QDialog::Rejected;
    });
    view.anzeigen(QString());
    EXPECT_EQ(dialogs.modalHandlers.size(), 1u);
}
