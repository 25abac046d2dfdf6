#include "ImageControl.h"

#include "PictureLoader.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

// What a screen reader sees of an image control: a picture with the name the
// window gave it, whose default action is the click.
class ImageControlAccessible : public QAccessibleWidget
{
  public:
    explicit ImageControlAccessible(ImageControl *control) : QAccessibleWidget(control, QAccessible::Graphic)
    {
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The click may open a modal window; the screen reader gets its answer
        // first, instead of waiting until that window has been closed.
        auto *control = static_cast<ImageControl *>(widget());
        QTimer::singleShot(0, control, [control] { emit control->clicked(); });
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface *accessibleImageControl(const QString &className, QObject *object)
{
    if (className == QLatin1String(ImageControl::staticMetaObject.className()))
        return new ImageControlAccessible(static_cast<ImageControl *>(object));
    return nullptr;
}

} // namespace

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    QAccessible::installFactory(accessibleImageControl); // once; later calls are ignored
    // By Tab only: a click opens the picture and leaves the focus where the
    // user was typing.
    setFocusPolicy(Qt::TabFocus);
}

void ImageControl::setPicture(const QImage &image, QSize natural)
{
    m_image = image;
    m_natural = natural;
    m_drawn = QImage();
    update();
}

void ImageControl::showPicture(const pictures::BoxedPicture &picture)
{
    setPicture(picture.image, picture.natural);
    setStretch(picture.stretch);
    resize(picture.shown);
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
    QPainter painter(this);
    if (!m_image.isNull() && !drawnSize().isEmpty())
        painter.drawImage(QRect(QPoint(0, 0), drawnSize()), drawnImage());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ImageControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept(); // a dialog's default button does not take it as well
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
