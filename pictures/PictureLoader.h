#pragma once

#include "KeptPicture.h"
#include "PictureFileFinder.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// "Bild liegt in nicht unterstütztem Format vor!"
QString unsupportedFormat();

// What a picture box shows for a picture path: nothing (empty path, or a name
// without extension: the box is cleared and keeps its size, nothing is
// said), a picture with the size and stretch mode it is shown at, or a
// failure whose text the window shows as a warning (the box is cleared and
// keeps its size).
struct BoxedPicture
{
    QImage image;  // may be decoded smaller than `natural` (a scaled JPEG); drawn as if natural
    QSize natural; // the picture's size as its file states it
    QSize shown;   // the size the box's control takes
    bool stretch = false;
    QString failure; // set: warn with it

    bool hasPicture() const { return !image.isNull(); }
};

// Every picture any window shows is loaded here: one owner keeps the folder
// listings and the last picture for all boxes, so that the quiz and its
// solution window share one decoding.
class PictureLoader
{
  public:
    // Loads the picture at path for a box of `box` (width, height): found
    // ignoring letter case, decoded no larger than drawing at
    // devicePixelRatio needs, kept for the next call with the same file and
    // box, and fitted by picturefit::fitToBox.
    BoxedPicture load(const QString &path, QSize box, bool enlarge, qreal devicePixelRatio = 1.0);

    // How many times a file was decoded (tests count on it).
    int loadings() const { return m_kept.loadings(); }
    // How many times a folder was listed.
    int folderReadings() const { return m_finder.folderReadings(); }

  private:
    PictureFileFinder m_finder;
    KeptPicture m_kept;
};

} // namespace pictures
