#include "WindowLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnDesktop(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
}

void autoSize(QLabel &label)
{
    label.resize(label.sizeHint());
}

void autoSizeWithin(QLabel &label, int maxWidth)
{
    constexpr qreal kSmallest = 6.0;
    QFont font = label.font();
    while (label.sizeHint().width() > maxWidth && font.pointSizeF() > kSmallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label.setFont(font);
    }
    autoSize(label);
}

} // namespace platform
