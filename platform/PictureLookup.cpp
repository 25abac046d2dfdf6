#include "PictureLookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The entry of folder of the kind asked for whose name equals name ignoring
// case; empty if none.
QString entryIgnoringCase(const QString &folder, const QString &name, QDir::Filters kind)
{
    const QStringList entries =
        QDir(folder).entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString pictureFileIgnoringCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    // Hand-made dictionaries from Windows may name a picture in a subfolder
    // with its separator.
    QString walked = path;
    walked.replace(u'\\', u'/');
    const QStringList parts = walked.split(u'/');
    QString resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QString folder =
            i == 0 ? QStringLiteral(".") : (resolved.isEmpty() ? QStringLiteral("/") : resolved);
        QString next = i == 0 ? part : resolved + u'/' + part;
        const bool plainName = !part.isEmpty() && part != u"." && part != u"..";
        if (plainName && !QFileInfo::exists(next)) {
            // Folders on the way, a file at the end.
            const QDir::Filters kind = i + 1 == parts.size() ? QDir::Files : QDir::Dirs;
            const QString match = entryIgnoringCase(folder, part, kind);
            if (match.isEmpty())
                return path;
            next = i == 0 ? match : resolved + u'/' + match;
        }
        resolved = next;
    }
    return resolved;
}

} // namespace platform
