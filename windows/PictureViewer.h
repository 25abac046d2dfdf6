#pragma once

#include <QDialog>
#include <QSize>

class ImageControl;
class QKeyEvent;

namespace Ui {
class Tpicview;
}

// The picture viewer, and the one place where every picture is loaded and
// fitted into a box.
class Tpicview : public QDialog
{
    Q_OBJECT

  public:
    explicit Tpicview(QWidget *parent = nullptr);
    ~Tpicview() override;

    // Loads the picture at path into image and sizes image for a box of
    // maxHeight x maxWidth; failures are shown as warnings. The control keeps
    // its position; without a picture it also keeps its size.
    void fit2image(const QString &path, ImageControl &image, int maxHeight, int maxWidth, bool enlarge);

    // Shows the picture at path modally, as large as the screen allows, and
    // returns when the window has been closed.
    void anzeigen(const QString &path);

    ImageControl &i_pic();

  protected:
    // The viewer has no commands: only its close box closes it, not Escape.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    int outerWidth();

    Ui::Tpicview *ui;
};

// The viewer window that every other window uses, created at start-up.
extern Tpicview *picview;

// The full size of the primary screen; tests replace it.
using ScreenSizeSource = QSize (*)();
void setScreenSizeSource(ScreenSizeSource source);
QSize screenSize();
