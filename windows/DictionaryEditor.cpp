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
#include <QLocale>
#include <QValidator>

#include <limits>
#include <string_view>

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

// Nobody types ten thousand characters into a one-line field, but a file
// brings fields of any length, as its lines have none. A line edit lays out
// its whole text whenever it is set or drawn, a second and more for ten
// megabytes, so a longer text is shown only as far as its field can show it,
// and the stored text stays whole.
constexpr std::size_t kLongestEditable = 10'000;

// Fills a field so that it shows the beginning of its text. A text too long
// to edit is shown only in part and the field is read-only: edits to a part
// could not be told from what lies beyond it. Its tool tip and its
// description for screen readers say why.
void fill(QLineEdit &field, std::string_view text)
{
    const std::size_t length = text::charCount(text);
    const bool tooLong = length > kLongestEditable;
    const QString why = tooLong ? QStringLiteral("Text zu lang zum Bearbeiten: %1 Zeichen")
                                      .arg(QLocale(QLocale::German).toString(qulonglong(length)))
                                : QString();
    field.setReadOnly(tooLong);
    field.setToolTip(why);
    field.setAccessibleDescription(why);
    const QString whole = qs(text);
    platform::showFromStart(field, tooLong ? platform::visiblePart(whole, field.width()) : whole);
}

// What a field filled with `stored` gives back: what it holds, or, when it
// shows only a part, the stored text itself. Only fill makes a field
// read-only.
std::string taken(const QLineEdit &field, std::string_view stored)
{
    if (field.isReadOnly())
        return editor::einzeilig(stored);
    return editor::einzeilig(ss(field.text()));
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
    fill(*ui->sprachbez1_eingabe, d.sprachbez1);
    fill(*ui->sprachbez2_eingabe, d.sprachbez2);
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
    fill(*ui->s1_eingabe, w.s1());
    fill(*ui->s2_eingabe, w.s2());
    fill(*ui->inf_eingabe, w.inf());
    fill(*ui->pic_eingabe, w.pic());
    // The fields are filled before the picture, whose warning may interrupt.
    picview->fit2image(qs(picturePath(daten(), daten().pos)), *ui->i_pic, 160, 160, false);
}

void Tdicedit::possave()
{
    if (daten().pos < 0)
        return;
    const wortrec &w = currentEntry();
    const std::string s1 = taken(*ui->s1_eingabe, w.s1());
    const std::string s2 = taken(*ui->s2_eingabe, w.s2());
    const std::string inf = taken(*ui->inf_eingabe, w.inf());
    const std::string pic = taken(*ui->pic_eingabe, w.pic());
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
    fill(*ui->s1_eingabe, {});
    fill(*ui->s2_eingabe, {});
    fill(*ui->inf_eingabe, {});
    fill(*ui->pic_eingabe, {});
    possave();
    // The emptied entry has no picture any more.
    ui->i_pic->clearPicture();
}

void Tdicedit::speichernClick()
{
    possave();
    Datenrec &d = daten();
    d.sprachbez1 = taken(*ui->sprachbez1_eingabe, d.sprachbez1);
    d.sprachbez2 = taken(*ui->sprachbez2_eingabe, d.sprachbez2);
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
    // The name goes into the entry, one line as every field the editor takes
    // over, and the field then shows it: a name too long to edit would be
    // shown only in part.
    currentEntry().setPic(editor::einzeilig(choice.pic));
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
