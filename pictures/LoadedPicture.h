#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace pictures {

// What loading a picture file gives: the picture with its natural size as the
// file's header states it, or the failure's description to show the user.
// A JPEG may be decoded smaller than its natural size (see DrawnSize).
struct LoadedPicture
{
    QImage image;
    QSize natural;
    QString failure;

    bool loaded() const { return failure.isEmpty(); }
};

// For a picture's natural size, the size in device pixels it will be drawn
// at. A decoder that can scale decodes no more than it takes to cover that.
using DrawnSize = std::function<QSize(QSize natural)>;

// No picture is decoded into more memory than this; files whose header
// claims more fail with their kind's failure before anything large is
// allocated.
inline constexpr qint64 kMaxDecodedBytes = qint64(256) * 1024 * 1024;

// "Datei %s kann nicht geöffnet werden", with the path as it was passed.
QString openFailure(const QString &path);

LoadedPicture pictureFailure(const QString &failure);

} // namespace pictures
