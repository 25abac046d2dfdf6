#include "PictureKind.h"

namespace pictures {

namespace {

// Codes 0 to 32 are trimmed (blanks, tabs, line ends and the other control
// characters); 127 and other Unicode spaces stay.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 32;
}

// Only the letters a to z; umlauts and other letters stay as they are.
QString upperAZ(QStringView text)
{
    QString upper = text.toString();
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

} // namespace

PictureKind kindForPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return PictureKind::None;
    // It begins with the "." itself, so only its end can need trimming.
    QStringView extension = QStringView(path).mid(dot);
    while (isTrimmed(extension.back()))
        extension.chop(1);
    const QString upper = upperAZ(extension);
    if (upper == u".BMP")
        return PictureKind::Bitmap;
    if (upper == u".JPG" || upper == u".JPEG")
        return PictureKind::Jpeg;
    if (upper == u".PNG")
        return PictureKind::Png;
    if (upper == u".GIF")
        return PictureKind::Gif;
    if (upper == u".WEBP")
        return PictureKind::Webp;
    return PictureKind::Unsupported;
}

} // namespace pictures
