#include "PictureLookup.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

// A folder's entries of one kind by their case-folded names; where several
// differ in case only, the first in sorted order.
struct Listing
{
    QString folder;
    QDir::Filters kind;
    qint64 modified = 0; // the folder's modification time, in ms
    // Listed at least kSettled after the folder last changed. A change made
    // in the same clock tick as the listing would leave the time as it was,
    // so a listing taken that soon is never reused.
    bool settled = false;
    QHash<QString, QString> byFoldedName;
};

constexpr qint64 kSettledMs = 2000;
// A picture path crosses a folder or two; the pictures' own folder is the one
// read again and again.
constexpr std::size_t kListingsKept = 4;

std::deque<Listing> g_listings;
int g_readings = 0;

Listing readFolder(const QString &folder, QDir::Filters kind, qint64 modified)
{
    ++g_readings;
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
QString entryIgnoringCase(const QFileInfo &folderInfo, const QString &name, QDir::Filters kind)
{
    const QString folder = folderInfo.filePath();
    const qint64 modified = folderInfo.lastModified().toMSecsSinceEpoch();
    auto kept = std::find_if(g_listings.begin(), g_listings.end(), [&](const Listing &listing) {
        return listing.folder == folder && listing.kind == kind;
    });
    if (kept == g_listings.end() || !kept->settled || kept->modified != modified) {
        if (kept != g_listings.end())
            g_listings.erase(kept);
        if (g_listings.size() == kListingsKept)
            g_listings.pop_back();
        g_listings.push_front(readFolder(folder, kind, modified));
        kept = g_listings.begin();
    }
    return kept->byFoldedName.value(name.toCaseFolded());
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// For a path that does not exist: the path with each part that does not
// exist replaced by the entry that matches it ignoring case, the last part
// an entry of the kind asked for; empty when some part matches nothing. Only
// the parts after the last one that exists are looked up.
QString matchedIgnoringCase(const QString &path, QDir::Filters kind)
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

} // namespace

QString pictureFileIgnoringCase(const QString &path)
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

int pictureFolderReadings()
{
    return g_readings;
}

} // namespace platform
