#include "KeptPicture.h"

#include <QDateTime>
#include <QFileInfo>

namespace pictures {

LoadedPicture KeptPicture::load(const QString &file, const PictureBox &box,
                                const std::function<LoadedPicture()> &load)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        ++m_loadings;
        return load();
    }
    const Stamp stamp{file, info.size(), info.lastModified().toMSecsSinceEpoch(), box};
    if (m_stamp == stamp)
        return m_picture;
    ++m_loadings;
    // The picture before goes first, so that two large ones are never held
    // at once.
    m_stamp.reset();
    m_picture = {};
    m_picture = load();
    m_stamp = stamp;
    return m_picture;
}

} // namespace pictures
