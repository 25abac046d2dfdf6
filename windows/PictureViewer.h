#pragma once

#include <QDialog>
#include <QSize>

#include <functional>

class Dialogs;
class ImageControl;
class QKeyEvent;

namespace pictures {
class PictureLoader;
}

namespace Ui {
class PictureViewer;
}

// The picture viewer: a picture at up to the screen's size, opened from the
// small picture boxes of the other windows. It has no commands; only its
// close box closes it.
class PictureViewer : public QDialog
{
    Q_OBJECT

  public:
    // The full size of the primary screen, which the viewer fills at most.
    using ScreenSize = std::function<QSize()>;
    static QSize primaryScreenSize();

    PictureViewer(pictures::PictureLoader &pictures, Dialogs &dialogs, QWidget *parent = nullptr,
                  ScreenSize screenSize = primaryScreenSize);
    ~PictureViewer() override;

    // What the title and the screen reader call the picture: its path, or,
    // while the picture is itself the question, only "Bild", since a
    // picture's file is mostly named after the very term asked for.
    enum class Naming { Path, Question };

    // Shows the picture at path modally, as large as the screen allows, and
    // returns when the window has been closed. An empty path opens nothing.
    void anzeigen(const QString &path, Naming naming = Naming::Path);

    ImageControl &i_pic();

  protected:
    // The viewer has no commands: only its close box closes it, not Escape.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void describeForScreenReaders();
    int outerWidth();

    Ui::PictureViewer *ui;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    ScreenSize m_screenSize;
};
