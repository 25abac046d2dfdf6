#pragma once

#include <QString>

namespace platform {

// The file a picture path names, found as a Windows file system finds it:
// the path itself when it exists, otherwise the path whose folders and file
// name differ from it in letter case only (the first such name in sorted
// order where several do), with "\" read as a separator. Dictionaries made
// on Windows hold names such as "Haus.jpg" for the file Haus.JPG, or
// "tiere\Hund.jpg". Returns the path unchanged when nothing matches.
//
// A folder is read once and its names kept for as long as it stays
// unchanged, so that a name missing from a large picture folder costs a few
// file look-ups instead of reading the whole folder at every question.
QString pictureFileIgnoringCase(const QString &path);

// How many times a folder has been read for the above (tests count on it).
int pictureFolderReadings();

} // namespace platform
