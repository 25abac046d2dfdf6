#pragma once

#include "Picture.h"

#include <QSize>
#include <QString>

#include <functional>

namespace platform {

// The box a picture is fitted into, with what else decides how far a JPEG is
// decoded.
struct PictureBox
{
    QSize size;
    bool enlarge = false;
    qreal devicePixelRatio = 1;

    bool operator==(const PictureBox &) const = default;
};

// The picture loaded for file with `load`, unless the same file, unchanged
// (same size and modification time), was the last one loaded for the same
// box: then that picture, or its failure, again. The quiz shows an entry's
// picture and its solution window the same picture in the same box; a large
// photograph is then decoded once instead of twice. A file that cannot be
// looked at is loaded every time, so that its failure names it as it is.
LoadedPicture loadKept(const QString &file, const PictureBox &box,
                       const std::function<LoadedPicture()> &load);

// How many times loadKept had to load (tests count on it).
int pictureLoadings();

} // namespace platform
