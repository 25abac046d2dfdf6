#pragma once

#include "JpegWriter.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A temporary folder to write small test pictures into. Its path holds no
// ".": the picture rules read a dot in a folder as an extension.
class PictureFolder
{
  public:
    PictureFolder() { EXPECT_FALSE(m_dir.path().contains(u'.')) << m_dir.path().toStdString(); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    QString jpeg(const QString &name, int width, int height) const
    {
        const QString file = filePath(name);
        EXPECT_TRUE(writeFile(file, jpegBytes(JpegShape{.width = width, .height = height, .quality = 50})));
        return file;
    }

    QString bitmap(const QString &name, int width, int height) const
    {
        const QString file = filePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }

  private:
    QTemporaryDir m_dir;
};
