#pragma once

#include <QString>

namespace pictures {

// Which decoder a path asks for, by its extension: the text from the last "."
// of the whole path (a "." in a folder name counts), trimmed of characters
// with codes 0 to 32 and upper-cased (a-z only).
enum class PictureKind {
    None,        // empty path or no extension: nothing shown, nothing said
    Bitmap,      // ".BMP"
    Jpeg,        // ".JPG", ".JPEG"
    Png,         // ".PNG"
    Gif,         // ".GIF"
    Webp,        // ".WEBP"
    Unsupported, // any other extension, "." alone included
};

PictureKind kindForPath(const QString &path);

} // namespace pictures
