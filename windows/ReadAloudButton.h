#pragma once

#include <QString>
#include <Qt>

class QAbstractButton;

// A "vorlesen" button that tells whether it can read: without a speech
// service it is greyed out and out of the keyboard order, and its tooltip
// and accessible description say why; with one it has its designed tooltip
// (which names the shortcut) and focus policy, and is enabled while there is
// something to read.
class ReadAloudButton
{
  public:
    explicit ReadAloudButton(QAbstractButton &button);

    void show(bool speechAvailable, bool somethingToRead);

  private:
    QAbstractButton &m_button;
    QString m_designedToolTip;
    Qt::FocusPolicy m_designedFocus;
};
