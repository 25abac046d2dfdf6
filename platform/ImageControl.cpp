#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget *parent) : QWidget(parent) {}

void ImageControl::setPicture(const QImage &image, QSize natural)
{
    m_image = image;
    m_natural = natural;
    m_drawn = QImage();
    update();
}

void ImageControl::clearPicture()
{
    m_image = QImage();
    m_natural = QSize();
    m_drawn = QImage();
    update();
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

QSize ImageControl::drawnSize() const
{
    return m_stretch ? size() : m_natural;
}

const QImage &ImageControl::drawnImage()
{
    const QSize device = (QSizeF(drawnSize()) * devicePixelRatioF()).toSize();
    if (m_image.size() == device)
        return m_image;
    if (m_drawn.size() != device)
        m_drawn = m_image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_drawn;
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || drawnSize().isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), drawnSize()), drawnImage());
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
