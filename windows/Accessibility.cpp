#include "Accessibility.h"

#include "AccessibleNames.h"
#include "ImageControl.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include "ui_Unit4.h"

#include <QAbstractItemView>
#include <QFileInfo>

namespace accessibility {

namespace {

// A picture box reads as what it shows, and its note under it tells what a
// click, or Enter, does. It is not named after its file: in a quiz by
// picture the file is mostly named after the very term that is asked for.
void namePictureBox(ImageControl &box, const QString &name, const QLabel &note)
{
    box.setAccessibleName(name);
    box.setAccessibleDescription(note.text());
}

} // namespace

void describe(QWidget &window, Ui::TMainform &ui)
{
    platform::readAsWindow(window);
    namePictureBox(*ui.i_pic, QStringLiteral("Bild zur Frage"), *ui.notiz_pic);
    QWidget::setTabOrder(ui.abbrechen, ui.i_pic); // where its group box stands in the quiz panel
    platform::readWithCaption(*ui.dc, *ui.Label1);
    platform::readWithCaption(*ui.gc, *ui.Label3);
    platform::readWithCaption(*ui.sc, *ui.Label4);
    platform::readWithCaption(*ui.leistung, *ui.Label5);
    // A dictionary without languages leaves the directions without caption.
    platform::nameWhenUncaptioned(*ui.abfr1, QStringLiteral("Richtung 1"));
    platform::nameWhenUncaptioned(*ui.abfr2, QStringLiteral("Richtung 2"));
    ui.dicwahl->view()->setAccessibleName(ui.dicwahl->accessibleName());
}

void describe(Ui::Tloesung &ui)
{
    namePictureBox(*ui.i_pic, QStringLiteral("Bild zur Lösung"), *ui.notiz_pic);
    // The window takes the focus from every control but ok, which keeps it
    // when the window opens; the picture gets it back, after ok.
    ui.i_pic->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(ui.ok, ui.i_pic);
}

void describe(Ui::Tpicview &ui)
{
    // The viewer has no commands, so its picture takes no focus: the window
    // has it and reads its title, the picture's path and size.
    ui.i_pic->setFocusPolicy(Qt::NoFocus);
}

void describe(Ui::Tdicedit &ui)
{
    namePictureBox(*ui.i_pic, QStringLiteral("Bild des Eintrags"), *ui.notiz_pic);
    QWidget::setTabOrder(ui.prev, ui.i_pic); // where its group box stands
    QWidget::setTabOrder(ui.i_pic, ui.next);
}

void nameViewerPicture(ImageControl &picture, const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    picture.setAccessibleName(file.isEmpty() ? QStringLiteral("kein Bild") : file);
}

} // namespace accessibility
