#pragma once

#include <QImage>
#include <QWidget>

namespace pictures {
struct BoxedPicture;
}

// The image control the windows show pictures in: a picture with its natural
// size, a position and size of its own, and a stretch mode (on: the picture is
// drawn smoothly scaled to the control's size; off: at natural size from the
// top left corner).
//
// A click opens what the picture stands for, so the control also takes the
// keyboard focus by Tab, is clicked by Enter and Space, and offers the click
// to screen readers as its default action. Its accessible name says what it
// shows; it reads as a picture.
class ImageControl : public QWidget
{
    Q_OBJECT

  public:
    explicit ImageControl(QWidget *parent = nullptr);

    // `natural` is the picture's size in pixels as its file says; `image` may
    // be decoded smaller (a scaled JPEG) and is drawn as if it were natural.
    void setPicture(const QImage &image, QSize natural);
    // Shows a loaded picture at the size and in the stretch mode it was
    // fitted to; the control keeps its position.
    void showPicture(const pictures::BoxedPicture &picture);
    void clearPicture();
    bool hasPicture() const { return !m_image.isNull(); }
    QSize naturalSize() const { return m_natural; }
    const QImage &image() const { return m_image; }

    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QSize drawnSize() const;
    const QImage &drawnImage();

    QImage m_image;
    QSize m_natural;
    bool m_stretch = false;
    // The picture smoothly scaled to the size it was last drawn at, so that
    // repainting does not scale a large picture again.
    QImage m_drawn;
};
