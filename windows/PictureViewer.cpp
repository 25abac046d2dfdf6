#include "PictureViewer.h"

#include "Dialogs.h"
#include "ImageControl.h"
#include "PictureBox.h"
#include "PictureFit.h"
#include "ui_PictureViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

QSize PictureViewer::primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

PictureViewer::PictureViewer(pictures::PictureLoader &pictures, Dialogs &dialogs, QWidget *parent,
                             ScreenSize screenSize)
    : QDialog(parent), ui(new Ui::PictureViewer), m_pictures(pictures), m_dialogs(dialogs),
      m_screenSize(std::move(screenSize))
{
    ui->setupUi(this);
    // A fixed frame with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    describeForScreenReaders();
}

PictureViewer::~PictureViewer()
{
    delete ui;
}

ImageControl &PictureViewer::i_pic()
{
    return *ui->i_pic;
}

void PictureViewer::describeForScreenReaders()
{
    // The viewer has no commands, so its picture takes no focus: the window
    // has it and reads its title, the picture's path and size.
    ui->i_pic->setFocusPolicy(Qt::NoFocus);
}

void PictureViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PictureViewer::anzeigen(const QString &path, Naming naming)
{
    ImageControl &pic = *ui->i_pic;
    pic.clearPicture();
    if (path.isEmpty())
        return;
    // Named after the file it shows, and the window's title says the whole
    // path; a question's picture names neither.
    const bool question = naming == Naming::Question;
    const QString file = QFileInfo(path).fileName();
    pic.setAccessibleName(question         ? QStringLiteral("Bild")
                          : file.isEmpty() ? QStringLiteral("kein Bild")
                                           : file);
    const QSize screen = m_screenSize();
    const QSize box(picturefit::roundHalfEven(screen.width() * 0.99),
                    picturefit::roundHalfEven(screen.height() * 0.95));
    m_dialogs.pictureShown(pic, fit2image(m_pictures, path, pic, box, true));
    setFixedSize(pic.size());
    setWindowTitle((question ? QStringLiteral("Bild") : path) + QStringLiteral(" - dagestellt: ") +
                   QString::number(pic.width()) + QLatin1Char('*') + QString::number(pic.height()));
    move(picturefit::roundHalfEven(screen.width() / 2.0 - outerWidth() / 2.0), 0);
    m_dialogs.execModal(*this);
}

int PictureViewer::outerWidth()
{
    // Where the platform can tell a window's frame before it is shown, a
    // created window knows it. Otherwise (an X window manager decorates a
    // window only once it is mapped) the frame of the window it opens from is
    // the best guess: the window manager decorates both alike.
    winId();
    const auto frameWidth = [](const QWidget &window) {
        const QMargins margins = window.windowHandle()->frameMargins();
        return margins.left() + margins.right();
    };
    int frame = frameWidth(*this);
    const QWidget *opener = QApplication::activeWindow();
    if (frame == 0 && opener != nullptr && opener != this && opener->windowHandle() != nullptr)
        frame = frameWidth(*opener);
    return width() + frame;
}
