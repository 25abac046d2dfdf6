#include "DictionaryEditor.h"

#include "Dialogs.h"
#include "DictionaryFile.h"
#include "DictionaryState.h"
#include "EditorRules.h"
#include "ImageControl.h"
#include "OneLineValidator.h"
#include "PictureAssignment.h"
#include "PictureBox.h"
#include "PictureDialog.h"
#include "PictureLoader.h"
#include "QtStrings.h"
#include "Text.h"
#include "VisibleText.h"
#include "WebFormatLoading.h"
#include "WindowPlacement.h"
#include "ui_DictionaryEditor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <limits>
#include <string_view>

namespace {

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
    const QString whole = toQString(text);
    showFromStart(field, tooLong ? visiblePart(whole, field.width()) : whole);
}

// What a field filled with `stored` gives back: what it holds, or, when it
// shows only a part, the stored text itself. Only fill makes a field
// read-only.
std::string taken(const QLineEdit &field, std::string_view stored)
{
    if (field.isReadOnly())
        return text::einzeilig(stored);
    return text::einzeilig(toUtf8(field.text()));
}

} // namespace

DictionaryEditor::DictionaryEditor(pictures::PictureLoader &pictures, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::DictionaryEditor), m_pictures(pictures), m_dialogs(dialogs)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->i_pic->setStretch(true);
    autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x());

    auto *validator = new OneLineValidator(this);
    for (QLineEdit *edit : {ui->s1_eingabe, ui->s2_eingabe, ui->inf_eingabe, ui->pic_eingabe,
                            ui->sprachbez1_eingabe, ui->sprachbez2_eingabe}) {
        // A dictionary line has no length limit, nor has a field.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(validator);
    }

    connect(ui->prev, &QPushButton::clicked, this, &DictionaryEditor::prevClick);
    connect(ui->next, &QPushButton::clicked, this, &DictionaryEditor::nextClick);
    connect(ui->neu, &QPushButton::clicked, this, &DictionaryEditor::neuClick);
    connect(ui->loeschen, &QPushButton::clicked, this, &DictionaryEditor::loeschenClick);
    connect(ui->speichern, &QPushButton::clicked, this, &DictionaryEditor::speichernClick);
    connect(ui->abbrechen, &QPushButton::clicked, this, &DictionaryEditor::abbrechenClick);
    connect(ui->pic_waehlen, &QPushButton::clicked, this, &DictionaryEditor::pic_waehlenClick);
    connect(ui->bilderautom, &QPushButton::clicked, this, &DictionaryEditor::bilderautomClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &DictionaryEditor::i_picClick);
    describeForScreenReaders();
}

DictionaryEditor::~DictionaryEditor()
{
    delete ui;
}

void DictionaryEditor::describeForScreenReaders()
{
    // The picture box reads as what it shows, and the note under it tells
    // what a click, or Enter, does. It takes the focus where its group box
    // stands in the keyboard order.
    ui->i_pic->setAccessibleName(QStringLiteral("Bild des Eintrags"));
    ui->i_pic->setAccessibleDescription(ui->notiz_pic->text());
    QWidget::setTabOrder(ui->prev, ui->i_pic);
    QWidget::setTabOrder(ui->i_pic, ui->next);
}

PictureDialog &DictionaryEditor::OpenPictureDialog1()
{
    if (m_pictureDialog == nullptr)
        m_pictureDialog = new PictureDialog(m_dialogs, this);
    return *m_pictureDialog;
}

wortrec &DictionaryEditor::currentEntry()
{
    return m_daten.worte[static_cast<std::size_t>(m_pos)];
}

std::string DictionaryEditor::currentPicturePath() const
{
    return picturePath(m_location.bildpfad, m_daten.worte[static_cast<std::size_t>(m_pos)].pic);
}

bool DictionaryEditor::anzeigen(const dic::Dictionary &dictionary, const dic::Location &location,
                                SaveFunction save)
{
    m_daten = dictionary;
    m_location = location;
    m_save = std::move(save);
    if (m_daten.worte.empty())
        m_daten.worte.emplace_back();
    bildordnererstellen();
    ui->bildpfadlabel->setText(toQString(m_location.bildpfad));
    fill(*ui->sprachbez1_eingabe, m_daten.sprachbez1);
    fill(*ui->sprachbez2_eingabe, m_daten.sprachbez2);
    m_saved = {m_daten.worte, m_daten.sprachbez1, m_daten.sprachbez2};
    m_pos = 0;
    posload();
    ui->prev->setFocus(Qt::OtherFocusReason); // the first control of the keyboard order
    centreOnDesktop(*this);
    setResult(QDialog::Rejected);
    m_dialogs.execModal(*this);
    return result() == QDialog::Accepted; // only a save closes it so
}

void DictionaryEditor::bildordnererstellen()
{
    if (editor::bildordnererstellen(m_location.bildpfad))
        m_dialogs.information(this, toQString(editor::folderCreatedNotice(m_location.bildpfad)));
}

void DictionaryEditor::showPosition()
{
    ui->poslabel->setText(QStringLiteral("aktueller Datensatz: %1").arg(m_pos));
}

void DictionaryEditor::posload()
{
    showPosition();
    const wortrec &w = currentEntry();
    fill(*ui->s1_eingabe, w.s1);
    fill(*ui->s2_eingabe, w.s2);
    fill(*ui->inf_eingabe, w.inf);
    fill(*ui->pic_eingabe, w.pic);
    // The fields are filled before the picture, whose warning may interrupt.
    m_dialogs.pictureShown(
        *ui->i_pic, fit2image(m_pictures, toQString(currentPicturePath()), *ui->i_pic, kPictureBox, false));
}

void DictionaryEditor::possave()
{
    if (m_pos < 0)
        return;
    wortrec &w = currentEntry();
    w = wortrec{taken(*ui->s1_eingabe, w.s1), taken(*ui->s2_eingabe, w.s2), taken(*ui->inf_eingabe, w.inf),
                taken(*ui->pic_eingabe, w.pic)};
}

void DictionaryEditor::prevClick()
{
    possave();
    if (m_pos > 0)
        --m_pos;
    posload();
}

void DictionaryEditor::nextClick()
{
    possave();
    if (m_pos < lastIndex(m_daten))
        ++m_pos;
    posload();
}

void DictionaryEditor::neuClick()
{
    // Typing an entry and pressing "neu" is how vocabulary is entered, so
    // the shown entry takes over its fields first.
    possave();
    m_daten.worte.emplace_back();
    m_pos = lastIndex(m_daten);
    posload();
}

void DictionaryEditor::loeschenClick()
{
    if (!m_dialogs.confirm(this, toQString(editor::kDeleteQuestion)))
        return;
    fill(*ui->s1_eingabe, {});
    fill(*ui->s2_eingabe, {});
    fill(*ui->inf_eingabe, {});
    fill(*ui->pic_eingabe, {});
    possave();
    // The emptied entry has no picture any more.
    ui->i_pic->clearPicture();
}

void DictionaryEditor::speichernClick()
{
    possave();
    m_daten.sprachbez1 = taken(*ui->sprachbez1_eingabe, m_daten.sprachbez1);
    m_daten.sprachbez2 = taken(*ui->sprachbez2_eingabe, m_daten.sprachbez2);
    if (!editor::isSprachbezeichnung(m_daten.sprachbez1) ||
        !editor::isSprachbezeichnung(m_daten.sprachbez2)) {
        m_dialogs.warning(this, toQString(editor::kLabelsRefused));
        return;
    }
    const dic::SaveOutcome outcome = m_save(m_daten);
    m_dialogs.showMessages(this, outcome.messages);
    // A failed save keeps the editor open with every edit, so nothing typed
    // is lost; the file is still as it was.
    if (outcome.saved)
        done(QDialog::Accepted);
}

void DictionaryEditor::abbrechenClick()
{
    if (mayDiscard())
        done(QDialog::Rejected);
}

void DictionaryEditor::closeEvent(QCloseEvent *event)
{
    if (!isVisible() || mayDiscard()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

bool DictionaryEditor::mayDiscard()
{
    // The shown fields count as possave would take them, but are not taken
    // over: "Abbrechen" leaves everything as it was.
    const wortrec &w = currentEntry();
    const wortrec shown{taken(*ui->s1_eingabe, w.s1), taken(*ui->s2_eingabe, w.s2),
                        taken(*ui->inf_eingabe, w.inf), taken(*ui->pic_eingabe, w.pic)};
    const bool changed =
        editor::hasUnsavedChanges(m_daten.worte, static_cast<std::size_t>(m_pos), shown,
                                  taken(*ui->sprachbez1_eingabe, m_daten.sprachbez1),
                                  taken(*ui->sprachbez2_eingabe, m_daten.sprachbez2), m_saved);
    return !changed || m_dialogs.ask(this, toQString(editor::kDiscardQuestion), QStringLiteral("Verwerfen"),
                                     QStringLiteral("Abbrechen"));
}

void DictionaryEditor::pic_waehlenClick()
{
    const std::optional<QString> chosen = OpenPictureDialog1().choose(toQString(m_location.bildpfad));
    if (!chosen)
        return;
    // A file that is there but cannot be shown would interrupt every quiz
    // that reaches the entry: it is neither named nor copied. A name of no
    // file is taken as before (the file may come later).
    if (QFileInfo::exists(*chosen) && !m_pictures.load(*chosen, kPictureBox, false).hasPicture()) {
        m_dialogs.warning(this, pictures::invalidOrTooLarge());
        return;
    }
    // The copy is named by the term as typed: a new entry's term is not yet
    // taken over, and its empty one would name every such copy ".jpg", each
    // replacing the one before.
    possave();
    const editor::Choice choice =
        editor::takeChosenPicture(pathBytes(*chosen), m_location.bildpfad, currentEntry().s1);
    m_dialogs.showMessages(this, choice.messages);
    // The name goes into the entry, one line as every field the editor takes
    // over, and the field then shows it: a name too long to edit would be
    // shown only in part.
    currentEntry().pic = text::einzeilig(choice.pic);
    posload();
}

void DictionaryEditor::bilderautomClick()
{
    if (!m_dialogs.confirm(this, toQString(editor::autoassignQuestion(m_location.bildpfad))))
        return;
    // The shown fields are taken over first: their terms name pictures too,
    // and nothing typed is lost.
    possave();
    m_dialogs.showMessages(this, editor::assignPicturesByTerm(m_daten.worte, m_location.bildpfad));
    m_pos = 0;
    posload();
}

void DictionaryEditor::i_picClick()
{
    emit pictureRequested(toQString(currentPicturePath()));
}

// No button is a default or cancel button: Escape does not close the editor.
void DictionaryEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
