#include "ReadAloudButton.h"

#include <QAbstractButton>

ReadAloudButton::ReadAloudButton(QAbstractButton &button)
    : m_button(button), m_designedToolTip(button.toolTip())
{
}

void ReadAloudButton::show(bool speechAvailable, bool somethingToRead)
{
    const QString unavailable = QStringLiteral("Keine Sprachausgabe verfügbar");
    m_button.setEnabled(speechAvailable && somethingToRead);
    m_button.setToolTip(speechAvailable ? m_designedToolTip : unavailable);
    m_button.setAccessibleDescription(speechAvailable ? QString() : unavailable);
}
