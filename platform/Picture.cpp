#include "Picture.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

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

bool isPlainFile(const QString &path)
{
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace platform
