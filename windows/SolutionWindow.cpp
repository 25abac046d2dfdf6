#include "Unit2.h"

#include "Accessibility.h"
#include "Daten.h"
#include "Dialogs.h"
#include "ImageControl.h"
#include "Qstr.h"
#include "Unit3.h"
#include "WindowLayout.h"
#include "ui_Unit2.h"

#include <QKeyEvent>
#include <QPixmap>

Tloesung *loesung = nullptr;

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

Tloesung::Tloesung(QWidget *parent) : QDialog(parent), ui(new Ui::Tloesung)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->i_pic->setStretch(true);
    ui->I_Gut->setPixmap(face(QStringLiteral(":/I_Gut.bmp"), ui->I_Gut->size()));
    ui->i_schlecht->setPixmap(face(QStringLiteral(":/i_schlecht.bmp"), ui->i_schlecht->size()));
    platform::autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x() - 2);
    // ok is the only control that takes the focus, so it has it whenever
    // the window opens.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    ui->ok->setFocusPolicy(Qt::StrongFocus);
    connect(ui->ok, &QPushButton::clicked, this, &Tloesung::okClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &Tloesung::i_picClick);
    accessibility::describe(*ui);
}

Tloesung::~Tloesung()
{
    delete ui;
}

void Tloesung::anzeigen(bool right)
{
    ui->i_pic->clearPicture();
    setWindowTitle(right ? QStringLiteral("richtig") : QStringLiteral("leider falsch"));
    ui->I_Gut->setVisible(right);
    ui->i_schlecht->setVisible(!right);
    const Datenrec &d = daten();
    picview->fit2image(qs(picturePath(d, d.pos)), *ui->i_pic, 160, 160, false);
    const wortrec &w = d.worte.at(static_cast<std::size_t>(d.pos));
    ui->L1->setText(qs(w.s1()));
    ui->L2->setText(qs(w.s2()));
    ui->L3->setText(qs(w.inf()));
    platform::centreOnDesktop(*this);
    ui->ok->setFocus(Qt::OtherFocusReason);
    platform::dialogs().execModal(*this);
}

void Tloesung::reject()
{
    okClick();
}

void Tloesung::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Escape does nothing here
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tloesung::okClick()
{
    accept();
}

void Tloesung::i_picClick()
{
    picview->anzeigen(qs(picturePath(daten(), daten().pos)));
}
