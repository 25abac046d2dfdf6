#pragma once

#include <QDialog>

// The dictionary editor.
class Tdicedit : public QDialog
{
    Q_OBJECT

public:
    explicit Tdicedit(QWidget *parent = nullptr);

    // Opens the editor modally on the loaded dictionary; does nothing when
    // the main window's dictionary choice is empty.
    void anzeigen(const QString &dicChoice);
};

extern Tdicedit *dicedit;
