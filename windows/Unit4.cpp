#include "Unit4.h"

#include "Accessibility.h"
#include "Daten.h"
#include "Dialogs.h"
#include "DicFormat.h"
#include "EditorRules.h"
#include "ImageControl.h"
#include "PictureAssign.h"
#include "PictureDialog.h"
#include "ProgramFolder.h"
#include "Qstr.h"
#include "Text.h"
#include "Unit3.h"
#include "WindowLayout.h"
#include "ui_Unit4.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <limits>

Tdicedit *dicedit = nullptr;

namespace {

// Typed or pasted TAB, CR and LF become blanks at once, so the field shows
// what the file will hold.
class OneLineValidator : public QValidator
{
  public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input.replace(QLatin1Char('\t'), QLatin1Char(' '));
        input.replace(QLatin1Char('\r'), QLatin1Char(' '));
        input.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return Acceptable;
    }
};

std::string fieldText(const QLineEdit &edit)
{
    return editor::einzeilig(ss(edit.text()));
}

wortrec &currentEntry()
{
    return daten().worte[static_cast<std::size_t>(daten().pos)];
}

} // namespace

Tdicedit::Tdicedit(QWidget *parent) : QDialog(parent), ui(new Ui::Tdicedit)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->i_pic->setStretch(true);
    platform::autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x());

    auto *validator = new OneLineValidator(this);
    for (QLineEdit *edit : {ui->s1_eingabe, ui->s2_eingabe, ui->inf_eingabe, ui->pic_eingabe,
                            ui->sprachbez1_eingabe, ui->sprachbez2_eingabe}) {
        // A dictionary line has no length limit, nor has a field.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(validator);
    }

    connect(ui->prev, &QPushButton::clicked, this, &Tdicedit::prevClick);
    connect(ui->next, &QPushButton::clicked, this, &Tdicedit::nextClick);
    connect(ui->neu, &QPushButton::clicked, this, &Tdicedit::neuClick);
    connect(ui->loeschen, &QPushButton::clicked, this, &Tdicedit::loeschenClick);
    connect(ui->speichern, &QPushButton::clicked, this, &Tdicedit::speichernClick);
    connect(ui->abbrechen, &QPushButton::clicked, this, &Tdicedit::abbrechenClick);
    connect(ui->pic_waehlen, &QPushButton::clicked, this, &Tdicedit::pic_waehlenClick);
    connect(ui->bilderautom, &QPushButton::clicked, this, &Tdicedit::bilderautomClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &Tdicedit::i_picClick);
    accessibility::describe(*ui);
}

Tdicedit::~Tdicedit()
{
    delete ui;
}

PictureDialog &Tdicedit::OpenPictureDialog1()
{
    if (m_pictureDialog == nullptr)
        m_pictureDialog = new PictureDialog(this);
    return *m_pictureDialog;
}

void Tdicedit::anzeigen(const QString &dicChoice)
{
    if (text::trimView(ss(dicChoice)).empty())
        return;
    Datenrec &d = daten();
    if (d.worte.empty())
        d.worte.emplace_back();
    bildordnererstellen();
    ui->bildpfadlabel->setText(qs(d.bildpfad));
    platform::showFromStart(*ui->sprachbez1_eingabe, qs(d.sprachbez1));
    platform::showFromStart(*ui->sprachbez2_eingabe, qs(d.sprachbez2));
    d.pos = 0;
    posload();
    ui->prev->setFocus(Qt::OtherFocusReason); // the first control of the keyboard order
    platform::centreOnDesktop(*this);
    platform::dialogs().execModal(*this);
}

void Tdicedit::bildordnererstellen()
{
    const std::string &bildpfad = daten().bildpfad;
    if (bilder::bildordnererstellen(bildpfad))
        platform::dialogs().information(this, qs(bilder::folderCreatedNotice(bildpfad)));
}

void Tdicedit::showPosition()
{
    ui->poslabel->setText(QStringLiteral("aktueller Datensatz: %1").arg(daten().pos));
}

void Tdicedit::posload()
{
    showPosition();
    const wortrec &w = currentEntry();
    platform::showFromStart(*ui->s1_eingabe, qs(w.s1()));
    platform::showFromStart(*ui->s2_eingabe, qs(w.s2()));
    platform::showFromStart(*ui->inf_eingabe, qs(w.inf()));
    platform::showFromStart(*ui->pic_eingabe, qs(w.pic()));
    // The fields are filled before the picture, whose warning may interrupt.
    picview->fit2image(qs(picturePath(daten(), daten().pos)), *ui->i_pic, 160, 160, false);
}

void Tdicedit::possave()
{
    if (daten().pos < 0)
        return;
    const std::string s1 = fieldText(*ui->s1_eingabe);
    const std::string s2 = fieldText(*ui->s2_eingabe);
    const std::string inf = fieldText(*ui->inf_eingabe);
    const std::string pic = fieldText(*ui->pic_eingabe);
    currentEntry() = wortrec(s1, s2, inf, pic);
}

void Tdicedit::prevClick()
{
    possave();
    if (daten().pos > 0)
        --daten().pos;
    posload();
}

void Tdicedit::nextClick()
{
    possave();
    if (daten().pos < lastIndex(daten()))
        ++daten().pos;
    posload();
}

void Tdicedit::neuClick()
{
    // Typing an entry and pressing "neu" is how vocabulary is entered, so
    // the shown entry takes over its fields first.
    possave();
    daten().worte.emplace_back();
    daten().pos = lastIndex(daten());
    posload();
}

void Tdicedit::loeschenClick()
{
    if (!platform::dialogs().confirm(this, qs(editor::kDeleteQuestion)))
        return;
    ui->s1_eingabe->clear();
    ui->s2_eingabe->clear();
    ui->inf_eingabe->clear();
    ui->pic_eingabe->clear();
    possave();
    // The emptied entry has no picture any more.
    ui->i_pic->clearPicture();
}

void Tdicedit::speichernClick()
{
    possave();
    Datenrec &d = daten();
    d.sprachbez1 = fieldText(*ui->sprachbez1_eingabe);
    d.sprachbez2 = fieldText(*ui->sprachbez2_eingabe);
    if (!editor::isSprachbezeichnung(d.sprachbez1) || !editor::isSprachbezeichnung(d.sprachbez2)) {
        platform::dialogs().warning(this, qs(editor::kLabelsRefused));
        return;
    }
    const dic::SaveOutcome outcome = dic::save2file(d, platform::programFolder());
    platform::show(this, outcome.messages);
    // A failed save keeps the editor open with every edit, so nothing typed
    // is lost; the file is still as it was.
    if (outcome.saved)
        done(QDialog::Accepted);
}

void Tdicedit::abbrechenClick()
{
    done(QDialog::Rejected);
}

void Tdicedit::pic_waehlenClick()
{
    const std::optional<QString> chosen = OpenPictureDialog1().choose(qs(daten().bildpfad));
    if (!chosen)
        return;
    // The copy is named by the term as typed: a new entry's term is not yet
    // taken over, and its empty one would name every such copy ".jpg", each
    // replacing the one before.
    possave();
    const bilder::Choice choice = bilder::bildUebernehmen(ss(*chosen), daten().bildpfad, currentEntry().s1());
    platform::show(this, choice.messages);
    ui->pic_eingabe->setText(qs(choice.pic));
    possave();
    posload();
}

void Tdicedit::bilderautomClick()
{
    if (!platform::dialogs().confirm(this, qs(bilder::autoassignQuestion(daten().bildpfad))))
        return;
    // The shown fields are taken over first: their terms name pictures too,
    // and nothing typed is lost.
    possave();
    platform::show(this, bilder::bilderZuweisen(daten().worte, daten().bildpfad));
    daten().pos = 0;
    posload();
}

void Tdicedit::i_picClick()
{
    picview->anzeigen(qs(picturePath(daten(), daten().pos)));
}

// No button is a default or cancel button: Escape does not close the editor.
void Tdicedit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
