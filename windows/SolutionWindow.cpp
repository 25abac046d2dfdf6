#include "SolutionWindow.h"

#include "AccessibleNames.h"
#include "Dialogs.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "PictureBox.h"
#include "QtStrings.h"
#include "Speech.h"
#include "VisibleText.h"
#include "WindowPlacement.h"
#include "ui_SolutionWindow.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QShortcut>

#include <algorithm>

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

// A letter that differed from the answer: in red and underlined, so that it
// shows without colour too.
QString marked(const QString &letter)
{
    return QStringLiteral("<span style=\"color:#c00000; text-decoration:underline\">") + letter +
           QStringLiteral("</span>");
}

} // namespace

SolutionWindow::SolutionWindow(pictures::PictureLoader &pictures, Dialogs &dialogs, speech::Speech &speech,
                               QWidget *parent)
    : QDialog(parent), ui(new Ui::SolutionWindow), m_pictures(pictures), m_dialogs(dialogs), m_speech(speech)
{
    ui->setupUi(this);
    m_readAloud.emplace(*ui->vorlesen);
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
    ui->ichhatterecht->setFocusPolicy(Qt::StrongFocus);
    connect(ui->ok, &QPushButton::clicked, this, &SolutionWindow::okClick);
    connect(ui->vorlesen, &QPushButton::clicked, this, &SolutionWindow::vorlesenClick);
    // Ctrl+L reads as "vorlesen" does, and the focus stays where it is.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this, [this] {
        if (ui->vorlesen->isEnabled())
            vorlesenClick();
    });
    connect(ui->ichhatterecht, &QPushButton::clicked, this, &SolutionWindow::ichhatterechtClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &SolutionWindow::i_picClick);
    describeForScreenReaders();
    showReadAloud(false);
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
    accessibility::readWithCaption(*ui->deineantwort, *ui->Label4);
    // The window takes the focus from every control but ok, which keeps it
    // when the window opens; "Ich hatte recht", when shown, and the picture
    // get it back, after ok, and so does "vorlesen" while speech is there.
    // Enter means ok even on "Ich hatte recht" and "vorlesen": those buttons
    // take Space or a click.
    ui->i_pic->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(ui->ok, ui->ichhatterecht);
    QWidget::setTabOrder(ui->ichhatterecht, ui->vorlesen);
    QWidget::setTabOrder(ui->vorlesen, ui->i_pic);
}

bool SolutionWindow::anzeigen(const quiz::JudgedAnswer &answer, const wortrec &entry,
                              const std::string &picturePath, const QString &typed)
{
    m_entry = entry;
    m_picturePath = picturePath;
    m_language = answer.language;
    m_askedS1 = answer.direction == dic::Direction::First;
    ui->i_pic->clearPicture();
    const quiz::Verdict verdict = answer.judgement.verdict;
    const bool smiling = verdict != quiz::Verdict::Wrong;
    if (verdict == quiz::Verdict::AlmostRight)
        setWindowTitle(QStringLiteral("fast richtig"));
    else
        setWindowTitle(smiling ? QStringLiteral("richtig") : QStringLiteral("leider falsch"));
    ui->I_Gut->setVisible(smiling);
    ui->i_schlecht->setVisible(!smiling);
    ui->ichhatterecht->setVisible(!smiling);
    m_dialogs.pictureShown(*ui->i_pic,
                           fit2image(m_pictures, toQString(m_picturePath), *ui->i_pic, kPictureBox, false));
    const wortrec &w = m_entry;
    for (AutoSizeLabel *term : {ui->L1, ui->L2}) {
        term->setTextFormat(Qt::PlainText);
        term->setAccessibleDescription({});
    }
    const QString s1 = toQString(w.s1);
    const QString s2 = toQString(w.s2);
    ui->L1->setText(s1);
    ui->L2->setText(s2);
    ui->L3->setText(toQString(w.inf));
    ui->deineantwort->setText(typed);
    showReadAloud(!askedTerm().empty());
    if (verdict == quiz::Verdict::AlmostRight) {
        showMarked(m_askedS1 ? *ui->L1 : *ui->L2, m_askedS1 ? s1 : s2, answer.judgement.places);
    }
    centreOnDesktop(*this);
    ui->ok->setFocus(Qt::OtherFocusReason);
    m_overruled = false;
    m_dialogs.execModal(*this);
    return m_overruled;
}

void SolutionWindow::showMarked(AutoSizeLabel &label, const QString &term,
                                const std::vector<std::size_t> &places)
{
    // Marked is only what the window can show; the places count the
    // characters of the term as stored.
    const QList<uint> characters = visiblePart(term, width() - label.x()).toUcs4();
    QString html;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const QString letter = QString::fromUcs4(&c, 1).toHtmlEscaped();
        const bool differed =
            std::find(places.begin(), places.end(), static_cast<std::size_t>(i)) != places.end();
        html += differed ? marked(letter) : letter;
    }
    // Blanks as stored, as the plain label shows them.
    label.setTextFormat(Qt::RichText);
    label.setText(QStringLiteral("<span style=\"white-space:pre\">") + html + QStringLiteral("</span>"));
    label.setAccessibleDescription(QStringLiteral("richtig geschrieben: ") + term);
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

void SolutionWindow::ichhatterechtClick()
{
    m_overruled = true;
    accept();
}

void SolutionWindow::i_picClick()
{
    emit pictureRequested(toQString(m_picturePath));
}

void SolutionWindow::showReadAloud(bool somethingToRead)
{
    m_readAloud->show(m_speech.available(), somethingToRead);
    // Without speech it is out of the keyboard order, which then holds only
    // ok, "Ich hatte recht" and the picture.
    ui->vorlesen->setFocusPolicy(m_speech.available() ? Qt::StrongFocus : Qt::NoFocus);
}

const std::string &SolutionWindow::askedTerm() const
{
    return m_askedS1 ? m_entry.s1 : m_entry.s2;
}

void SolutionWindow::vorlesenClick()
{
    m_speech.sayInLanguageOf(toQString(askedTerm()), m_language);
}
