#pragma once

#include <QDialog>

class PictureDialog;
class QKeyEvent;

namespace Ui {
class Tdicedit;
}

// The dictionary editor: shows the loaded dictionary one entry at a time,
// steps through it, appends and empties entries, assigns pictures, edits the
// two language labels and saves. It works on daten() directly: pos is the
// shown entry, posload and possave copy between the window and the entry.
class Tdicedit : public QDialog
{
    Q_OBJECT

  public:
    explicit Tdicedit(QWidget *parent = nullptr);
    ~Tdicedit() override;

    // Opens the editor modally on the loaded dictionary; does nothing when
    // the main window's dictionary choice is empty. Returns when it closes.
    void anzeigen(const QString &dicChoice);

    // Made at its first use: building a file dialog costs start-up time.
    PictureDialog &OpenPictureDialog1();

  private slots:
    void prevClick();
    void nextClick();
    void neuClick();
    void loeschenClick();
    void speichernClick();
    void abbrechenClick();
    void pic_waehlenClick();
    void bilderautomClick();
    void i_picClick();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void bildordnererstellen();
    void posload();
    void possave();
    void showPosition();

    Ui::Tdicedit *ui;
    PictureDialog *m_pictureDialog = nullptr;
};

// The editor window, created at start-up.
extern Tdicedit *dicedit;
