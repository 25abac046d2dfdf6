#include "VisibleText.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <algorithm>

void autoSizeWithin(QLabel &label, int maxWidth)
{
    constexpr qreal kSmallest = 6.0;
    QFont font = label.font();
    while (label.sizeHint().width() > maxWidth && font.pointSizeF() > kSmallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label.setFont(font);
    }
    label.resize(label.sizeHint());
}

QString visiblePart(const QString &text, int room)
{
    qsizetype shown = std::max(room, 0);
    if (shown >= text.size())
        return text;
    if (shown > 0 && text.at(shown - 1).isHighSurrogate())
        --shown;
    return text.left(shown);
}

void showFromStart(QLineEdit &field, const QString &text)
{
    field.setText(text);
    field.setCursorPosition(0);
}
