#include "Unit3.h"

#include "Dialogs.h"
#include "ImageControl.h"
#include "PictureFit.h"
#include "Qstr.h"
#include "ui_Unit3.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

Tpicview *picview = nullptr;

namespace {

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

ScreenSizeSource g_screenSize = primaryScreenSize;

} // namespace

void setScreenSizeSource(ScreenSizeSource source) { g_screenSize = source != nullptr ? source : primaryScreenSize; }

QSize screenSize() { return g_screenSize(); }

Tpicview::Tpicview(QWidget *parent) : QDialog(parent), ui(new Ui::Tpicview)
{
    ui->setupUi(this);
}

Tpicview::~Tpicview() { delete ui; }

ImageControl &Tpicview::i_pic() { return *ui->i_pic; }

void Tpicview::fit2image(const QString &path, ImageControl &image, int maxHeight, int maxWidth, bool enlarge)
{
    image.clearPicture();
    const picture::Kind kind = picture::kindForPath(ss(path));
    if (kind == picture::Kind::None)
        return;
    if (kind == picture::Kind::Unsupported) {
        platform::dialogs().warning(this, QStringLiteral("Bild liegt in nicht unterstütztem Format vor!"));
        return;
    }
    QImageReader reader(path);
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        platform::dialogs().warning(this, QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
        return;
    }
    image.setPicture(loaded, loaded.size());
    const picture::Fit fit = picture::fitToBox(loaded.width(), loaded.height(), maxHeight, maxWidth, enlarge);
    image.setStretch(fit.stretch);
    image.resize(fit.width, fit.height);
}

void Tpicview::anzeigen(const QString &path)
{
    ui->i_pic->clearPicture();
    if (path.isEmpty())
        return;
    const QSize screen = screenSize();
    fit2image(path, *ui->i_pic, picture::roundHalfEven(screen.height() * 0.95),
              picture::roundHalfEven(screen.width() * 0.99), true);
    platform::dialogs().execModal(*this);
}
