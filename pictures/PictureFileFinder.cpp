#include "PictureFileFinder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace pictures {

namespace {

// How long after its folder's last change a listing counts as settled.
constexpr qint64 kSettledMs = 2000;
// A picture path crosses a folder or two; the pictures' own folder is the one
// read again and again.
constexpr std::size_t kListingsKept = 4;

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

PictureFileFinder::Listing PictureFileFinder::readFolder(const QString &folder, QDir::Filters kind,
                                                         qint64 modified)
{
    ++m_readings;
    Listing listing{folder, kind, modified, QDateTime::currentMSecsSinceEpoch() - modified >= kSettledMs, {}};
    // One entry at a time: a list of the whole folder first would cost far
    // more memory than the names kept.
    QDirIterator entries(folder, kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString entry = entries.fileName();
        QString &kept = listing.byFoldedName[entry.toCaseFolded()];
        if (kept.isEmpty() || entry.compare(kept) < 0)
            kept = entry;
    }
    return listing;
}

// The entry of folder of the kind asked for whose name equals name ignoring
// case; empty if none.
QString PictureFileFinder::entryIgnoringCase(const QFileInfo &folderInfo, const QString &name,
                                             QDir::Filters kind)
{
    const QString folder = folderInfo.filePath();
    const qint64 modified = folderInfo.lastModified().toMSecsSinceEpoch();
    auto kept = std::find_if(m_listings.begin(), m_listings.end(), [&](const Listing &listing) {
        return listing.folder == folder && listing.kind == kind;
    });
    if (kept == m_listings.end() || !kept->settled || kept->modified != modified) {
        if (kept != m_listings.end())
            m_listings.erase(kept);
        if (m_listings.size() == kListingsKept)
            m_listings.pop_back();
        m_listings.push_front(readFolder(folder, kind, modified));
        kept = m_listings.begin();
    }
    return kept->byFoldedName.value(name.toCaseFolded());
}

// For a path that does not exist: the path with each part that does not
// exist replaced by the entry that matches it ignoring case, the last part
// an entry of the kind asked for; empty when some part matches nothing. Only
// the parts after the last one that exists are looked up.
QString PictureFileFinder::matchedIgnoringCase(const QString &path, QDir::Filters kind)
{
    const qsizetype cut = path.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QString() : (cut == 0 ? QStringLiteral("/") : path.left(cut));
    const QString name = path.mid(cut + 1);
    QFileInfo folderInfo(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!folderInfo.exists()) {
        const QString matched = matchedIgnoringCase(folder, QDir::Dirs);
        if (matched.isEmpty())
            return {};
        folderInfo = QFileInfo(matched);
    }
    const QString realFolder = folder.isEmpty() ? QString() : folderInfo.filePath();
    if (name.isEmpty() || name == u"." || name == u"..")
        return joined(realFolder, name);
    const QString match = entryIgnoringCase(folderInfo, name, kind);
    return match.isEmpty() ? QString() : joined(realFolder, match);
}

QString PictureFileFinder::find(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    // Hand-made dictionaries from Windows may name a picture in a subfolder
    // with its separator.
    QString walked = path;
    walked.replace(u'\\', u'/');
    if (walked != path && QFileInfo::exists(walked))
        return walked;
    const QString found = matchedIgnoringCase(walked, QDir::Files);
    return found.isEmpty() ? path : found;
}

} // namespace pictures
