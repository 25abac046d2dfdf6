#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

// The core speaks UTF-8 std::string, Qt speaks QString.
inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A path from the file dialog as the bytes the file system names it by, the
// way the core takes paths.
inline std::string pathBytes(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
