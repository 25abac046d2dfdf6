#include "PictureKept.h"

#include <QFileInfo>

#include <optional>

namespace platform {

namespace {

struct Stamp
{
    QString file;
    qint64 size = 0;
    qint64 modified = 0; // ms
    PictureBox box;

    bool operator==(const Stamp &) const = default;
};

struct Kept
{
    Stamp stamp;
    LoadedPicture picture;
};

std::optional<Kept> g_kept;
int g_loadings = 0;

} // namespace

LoadedPicture loadKept(const QString &file, const PictureBox &box, const std::function<LoadedPicture()> &load)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        ++g_loadings;
        return load();
    }
    const Stamp stamp{file, info.size(), info.lastModified().toMSecsSinceEpoch(), box};
    if (g_kept && g_kept->stamp == stamp)
        return g_kept->picture;
    ++g_loadings;
    // The picture before goes first, so that two large ones are never held
    // at once.
    g_kept.reset();
    LoadedPicture picture = load();
    g_kept = Kept{stamp, picture};
    return picture;
}

int pictureLoadings()
{
    return g_loadings;
}

} // namespace platform
