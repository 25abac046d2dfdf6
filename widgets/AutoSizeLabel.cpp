#include "AutoSizeLabel.h"

#include "VisibleText.h"

#include <QEvent>

#include <algorithm>

AutoSizeLabel::AutoSizeLabel(QWidget *parent) : QLabel(parent) {}

void AutoSizeLabel::setText(const QString &text)
{
    // Rich text is the program's own markup around a text it has cut to the
    // room already; cutting the markup could break it.
    QLabel::setText(textFormat() == Qt::RichText ? text : visiblePart(text, room()));
    fitToText();
}

void AutoSizeLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

int AutoSizeLabel::room() const
{
    if (parentWidget() == nullptr)
        return QWIDGETSIZE_MAX;
    if (alignment() & Qt::AlignRight)
        return geometry().right() + 1;
    return parentWidget()->width() - x();
}

void AutoSizeLabel::fitToText()
{
    const QSize hint = sizeHint();
    const int width = std::clamp(hint.width(), 0, std::max(room(), 0));
    if (alignment() & Qt::AlignRight)
        setGeometry(geometry().right() + 1 - width, y(), width, hint.height());
    else
        resize(width, hint.height());
}
