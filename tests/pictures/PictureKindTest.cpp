#include "PictureKind.h"

#include <gtest/gtest.h>

using pictures::PictureKind;

TEST(PictureKind, ExtensionOfTheWholePathChoosesTheDecoder)
{
    struct Case
    {
        QString path;
        PictureKind kind;
    };
    const Case cases[] = {
        {QString(), PictureKind::None},
        {QStringLiteral("bilder_dic/"), PictureKind::None},
        {QStringLiteral("bilder_dic/bild"), PictureKind::None},
        {QStringLiteral("bild.bmp"), PictureKind::Bitmap},
        {QStringLiteral("bild.BMP"), PictureKind::Bitmap},
        {QStringLiteral("bild.jpg"), PictureKind::Jpeg},
        {QStringLiteral("bild.Jpg"), PictureKind::Jpeg},
        {QStringLiteral("BILD.JPEG"), PictureKind::Jpeg},
        {QStringLiteral("bild.jpeg"), PictureKind::Jpeg},
        // Trimmed of codes 0 to 32 at its end: blanks, tabs, line ends.
        {QStringLiteral("bild.jpg  "), PictureKind::Jpeg},
        {QStringLiteral("bild.bmp\t\r\n"), PictureKind::Bitmap},
        {QStringLiteral("bild.bmp") + QChar(1) + QChar(32), PictureKind::Bitmap},
        // Code 127 and the no-break space are not trimmed.
        {QStringLiteral("bild.bmp") + QChar(127), PictureKind::Unsupported},
        {QStringLiteral("bild.bmp") + QChar(0xA0), PictureKind::Unsupported},
        {QStringLiteral("bild.jPeG"), PictureKind::Jpeg},
        {QStringLiteral("bild."), PictureKind::Unsupported},
        {QStringLiteral("bild.ico"), PictureKind::Unsupported},
        {QStringLiteral("bild.emf"), PictureKind::Unsupported},
        {QStringLiteral("bild.wmf"), PictureKind::Unsupported},
        {QStringLiteral("bild.png"), PictureKind::Png},
        {QStringLiteral("bild.PNG "), PictureKind::Png},
        {QStringLiteral("bild.gif"), PictureKind::Gif},
        {QStringLiteral("bild.Gif"), PictureKind::Gif},
        {QStringLiteral("bild.webp"), PictureKind::Webp},
        {QStringLiteral("bild.WEBP"), PictureKind::Webp},
        {QStringLiteral("bild.tif"), PictureKind::Unsupported},
        {QStringLiteral("bild.svg"), PictureKind::Unsupported},
        {QStringLiteral("bild.jpg.txt"), PictureKind::Unsupported},
        {QStringLiteral("bild.txt.jpg"), PictureKind::Jpeg},
        // The last "." of the whole path, even in a folder name.
        {QStringLiteral("ord.ner/bild"), PictureKind::Unsupported},
        {QStringLiteral("ord.jpg/bild"), PictureKind::Unsupported},
        {QStringLiteral("ord.ner/bild.bmp"), PictureKind::Bitmap},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(pictures::kindForPath(c.path), c.kind);
    }
}
