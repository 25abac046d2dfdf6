#pragma once

#include <QWidget>

// The main window: dictionary list, quiz, statistics and help text.
class TMainform : public QWidget
{
    Q_OBJECT

public:
    explicit TMainform(QWidget *parent = nullptr);
};

extern TMainform *Mainform;
