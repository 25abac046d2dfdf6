#pragma once

#include <QDir>
#include <QHash>
#include <QString>

#include <deque>

class QFileInfo;

namespace pictures {

// Finds the file a picture path names as a Windows file system finds it: the
// path itself when it exists, otherwise the path whose folders and file name
// differ from it in letter case only (the first such name in sorted order
// where several do), with "\" read as a separator. Dictionaries made on
// Windows hold names such as "Haus.jpg" for the file Haus.JPG, or
// "tiere\Hund.jpg".
//
// A folder is read once and its names kept for as long as it stays
// unchanged, so that a name missing from a large picture folder costs a few
// file look-ups instead of reading the whole folder at every question.
class PictureFileFinder
{
  public:
    // The file path names; path unchanged when nothing matches.
    QString find(const QString &path);

    // How many times a folder has been read (tests count on it).
    int folderReadings() const { return m_readings; }

  private:
    // A folder's entries of one kind by their case-folded names; where
    // several differ in case only, the first in sorted order.
    struct Listing
    {
        QString folder;
        QDir::Filters kind;
        qint64 modified = 0; // the folder's modification time, in ms
        // Listed at least a moment after the folder last changed. A change
        // made in the same clock tick as the listing would leave the time as
        // it was, so a listing taken that soon is never reused.
        bool settled = false;
        QHash<QString, QString> byFoldedName;
    };

    Listing readFolder(const QString &folder, QDir::Filters kind, qint64 modified);
    QString entryIgnoringCase(const QFileInfo &folderInfo, const QString &name, QDir::Filters kind);
    QString matchedIgnoringCase(const QString &path, QDir::Filters kind);

    // The most recently read first; the oldest reading goes when a fifth
    // folder is read.
    std::deque<Listing> m_listings;
    int m_readings = 0;
};

} // namespace pictures
