#include "LoadedPicture.h"

namespace pictures {

QString openFailure(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path);
}

LoadedPicture pictureFailure(const QString &failure)
{
    LoadedPicture result;
    result.failure = failure;
    return result;
}

} // namespace pictures
