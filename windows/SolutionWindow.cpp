#include "SolutionWindow.h"

#include "Dialogs.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "PictureBox.h"
#include "PictureViewer.h"
#include "QtStrings.h"
#include "VisibleText.h"
#include "WindowPlacement.h"
#include "ui_SolutionWindow.h"

#include <QKeyEvent>
#include <QPixmap>

namespace {

// The faces are 40 by 40 pixels drawn at twice their size; every pixel stays
// one of their three colours.
QPixmap face(const QString &resource, QSize box)
{
    const QImage image(resource);
    if (image.isNull())
        return {}; // a program built without the resources
    return QPixmap::fromImage(image.scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace

SolutionWindow::SolutionWindow(const Datenrec &daten, PictureViewer &viewer,
                               pictures::PictureLoader &pictures, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::SolutionWindow), m_daten(daten), m_viewer(viewer), m_pictures(pictures),
      m_dialogs(dialogs)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->i_pic->setStretch(true);
    ui->I_Gut->setPixmap(face(QStringLiteral(":/I_Gut.bmp"), ui->I_Gut->size()));
    ui->i_schlecht->setPixmap(face(QStringLiteral(":/i_schlecht.bmp"), ui->i_schlecht->size()));
    autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x() - 2);
    // ok is the only control that takes the focus, so it has it whenever
    // the window opens.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    ui->ok->setFocusPolicy(Qt::StrongFocus);
    connect(ui->ok, &QPushButton::clicked, this, &SolutionWindow::okClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &SolutionWindow::i_picClick);
    describeForScreenReaders();
}

SolutionWindow::~SolutionWindow()
{
    delete ui;
}

void SolutionWindow::describeForScreenReaders()
{
    // The picture box reads as what it shows, and the note under it tells
    // what a click, or Enter, does. It is not named after its file: the file
    // is mostly named after the very term that was asked for.
    ui->i_pic->setAccessibleName(QStringLiteral("Bild zur Lösung"));
    ui->i_pic->setAccessibleDescription(ui->notiz_pic->text());
    // The window takes the focus from every control but ok, which keeps it
    // when the window opens; the picture gets it back, after ok.
    ui->i_pic->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(ui->ok, ui->i_pic);
}

void SolutionWindow::anzeigen(bool right)
{
    ui->i_pic->clearPicture();
    setWindowTitle(right ? QStringLiteral("richtig") : QStringLiteral("leider falsch"));
    ui->I_Gut->setVisible(right);
    ui->i_schlecht->setVisible(!right);
    fit2image(m_pictures, m_dialogs, toQString(picturePath(m_daten, m_daten.pos)), *ui->i_pic, kPictureBox,
              false);
    const wortrec &w = m_daten.worte.at(static_cast<std::size_t>(m_daten.pos));
    ui->L1->setText(toQString(w.s1));
    ui->L2->setText(toQString(w.s2));
    ui->L3->setText(toQString(w.inf));
    centreOnDesktop(*this);
    ui->ok->setFocus(Qt::OtherFocusReason);
    m_dialogs.execModal(*this);
}

void SolutionWindow::reject()
{
    okClick();
}

void SolutionWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Escape does nothing here
        return;
    }
    QDialog::keyPressEvent(event);
}

void SolutionWindow::okClick()
{
    accept();
}

void SolutionWindow::i_picClick()
{
    m_viewer.anzeigen(toQString(picturePath(m_daten, m_daten.pos)));
}
