#pragma once

#include "LoadedPicture.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace pictures {

// The box a picture is fitted into, with what else decides how far a JPEG is
// decoded.
struct PictureBox
{
    QSize size;
    bool enlarge = false;
    qreal devicePixelRatio = 1;

    bool operator==(const PictureBox &) const = default;
};

// The last picture loaded, kept for the next showing of the same file in the
// same box. The quiz shows an entry's picture and its solution window the
// same picture in the same box; a large photograph is then decoded once
// instead of twice.
class KeptPicture
{
  public:
    // The picture loaded for file with `load`, unless the same file,
    // unchanged (same size and modification time), was the last one loaded
    // for the same box: then that picture, or its failure, again. A file that
    // cannot be looked at is loaded every time, so that its failure names it
    // as it is.
    LoadedPicture load(const QString &file, const PictureBox &box,
                       const std::function<LoadedPicture()> &load);

    // How many times the `load` passed in had to be called (tests count on
    // it).
    int loadings() const { return m_loadings; }

  private:
    struct Stamp
    {
        QString file;
        qint64 size = 0;
        qint64 modified = 0; // ms
        PictureBox box;

        bool operator==(const Stamp &) const = default;
    };

    std::optional<Stamp> m_stamp;
    LoadedPicture m_picture;
    int m_loadings = 0;
};

} // namespace pictures
