#include "Unit3.h"

#include "Accessibility.h"
#include "Dialogs.h"
#include "ImageControl.h"
#include "PictureBitmap.h"
#include "PictureFit.h"
#include "PictureJpeg.h"
#include "PictureKept.h"
#include "PictureLookup.h"
#include "Qstr.h"
#include "ui_Unit3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

Tpicview *picview = nullptr;

namespace {

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

ScreenSizeSource g_screenSize = primaryScreenSize;

// Warnings open over the window that shows the picture; the viewer's own
// control is filled while the viewer is still hidden.
QWidget *warningParent(const ImageControl &image)
{
    QWidget *window = image.window();
    return window->isVisible() ? window : QApplication::activeWindow();
}

} // namespace

void setScreenSizeSource(ScreenSizeSource source)
{
    g_screenSize = source != nullptr ? source : primaryScreenSize;
}

QSize screenSize()
{
    return g_screenSize();
}

Tpicview::Tpicview(QWidget *parent) : QDialog(parent), ui(new Ui::Tpicview)
{
    ui->setupUi(this);
    // A fixed frame with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    accessibility::describe(*ui);
}

Tpicview::~Tpicview()
{
    delete ui;
}

ImageControl &Tpicview::i_pic()
{
    return *ui->i_pic;
}

void Tpicview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tpicview::fit2image(const QString &path, ImageControl &image, int maxHeight, int maxWidth, bool enlarge)
{
    image.clearPicture();
    if (path.isEmpty())
        return;
    const picture::Kind kind = picture::kindForPath(ss(path));
    if (kind == picture::Kind::None)
        return;
    if (kind == picture::Kind::Unsupported) {
        platform::dialogs().warning(warningParent(image),
                                    QStringLiteral("Bild liegt in nicht unterstütztem Format vor!"));
        return;
    }

    const auto fitFor = [&](QSize natural) {
        return picture::fitToBox(natural.width(), natural.height(), maxHeight, maxWidth, enlarge);
    };
    const qreal ratio = image.devicePixelRatioF();
    const QString file = platform::pictureFileIgnoringCase(path);
    const platform::PictureBox box{QSize(maxWidth, maxHeight), enlarge, ratio};
    const platform::LoadedPicture loaded = platform::loadKept(file, box, [&] {
        return kind == picture::Kind::Bitmap ? platform::loadBitmap(file)
                                             : platform::loadJpeg(file, [&](QSize natural) {
                                                   const picture::Fit fit = fitFor(natural);
                                                   return (QSizeF(fit.width, fit.height) * ratio).toSize();
                                               });
    });
    if (!loaded.loaded()) {
        platform::dialogs().warning(warningParent(image), loaded.failure);
        return;
    }

    image.setPicture(loaded.image, loaded.natural);
    const picture::Fit fit = fitFor(loaded.natural);
    image.setStretch(fit.stretch);
    image.resize(fit.width, fit.height);
}

void Tpicview::anzeigen(const QString &path)
{
    ImageControl &pic = *ui->i_pic;
    pic.clearPicture();
    if (path.isEmpty())
        return;
    accessibility::nameViewerPicture(pic, path);
    const QSize screen = screenSize();
    fit2image(path, pic, picture::roundHalfEven(screen.height() * 0.95),
              picture::roundHalfEven(screen.width() * 0.99), true);
    setFixedSize(pic.size());
    setWindowTitle(path + QStringLiteral(" - dagestellt: ") + QString::number(pic.width()) +
                   QLatin1Char('*') + QString::number(pic.height()));
    move(picture::roundHalfEven(screen.width() / 2.0 - outerWidth() / 2.0), 0);
    platform::dialogs().execModal(*this);
}

int Tpicview::outerWidth()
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
