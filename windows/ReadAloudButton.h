#pragma once

#include <QString>

class QAbstractButton;

// A "vorlesen" button that tells whether it can read: without a speech
// service it is greyed out, and its tooltip and accessible description say
// why; with one it has its designed tooltip (which names the shortcut) and
// is enabled while there is something to read.
class ReadAloudButton
{
  public:
    explicit ReadAloudButton(QAbstractButton &button);

    void show(bool speechAvailable, bool somethingToRead);

  private:
    QAbstractButton &m_button;
    QString m_designedToolTip;
};
