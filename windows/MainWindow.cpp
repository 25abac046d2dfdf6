#include "MainWindow.h"

#include "AccessibleNames.h"
#include "Dialogs.h"
#include "DictionaryEditor.h"
#include "DictionaryFolder.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "NewDictionary.h"
#include "NewDictionaryName.h"
#include "PictureBox.h"
#include "PictureViewer.h"
#include "ProgressGauge.h"
#include "QtStrings.h"
#include "Settings.h"
#include "SolutionWindow.h"
#include "VisibleText.h"
#include "WindowPlacement.h"
#include "WordListImport.h"
#include "ui_MainWindow.h"

#include <QAbstractItemView>
#include <QFile>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int kDirectionWidth = 97; // as designed; the captions may widen them

// A button caption shows its text as it stands: "&" is no accelerator here.
// Only what the room of `room` pixels can show is laid out.
QString literalCaption(const std::string &text, int room)
{
    return visiblePart(toQString(text), room).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The dictionary list's items are 16 pixels high, whatever the style's menus.
class ItemsOf16Pixels : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }
};

// The help text, one line of the file a line of the memo; the file's last
// line break ends its last line and opens no further one.
QString helpText()
{
    QFile file(QStringLiteral(":/hilfe.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The list entry of a new file: its exact name first, as names that differ
// only in letter case are different files here; otherwise one that matches
// ignoring case.
int findInList(const QComboBox &list, const QString &name)
{
    const int exact = list.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : list.findText(name, Qt::MatchFixedString);
}

} // namespace

MainWindow::MainWindow(Datenrec &daten, pictures::PictureLoader &pictures, Dialogs &dialogs,
                       Settings &settings, std::string programFolder, quiz::Clock clock, QWidget *parent)
    : QWidget(parent), ui(new Ui::MainWindow), m_daten(daten), m_pictures(pictures), m_dialogs(dialogs),
      m_settings(settings), m_programFolder(std::move(programFolder)), m_clock(std::move(clock))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    FormCreate();
    // From the first frame the settings panel alone is shown, not both
    // panels through each other until the start timer runs.
    setQuizPanelShown(false);

    ui->i_pic->setStretch(true);
    ui->infomemo->setPlainText(helpText());
    QPalette memo = ui->infomemo->palette();
    memo.setColor(QPalette::Base, memo.color(QPalette::Button));
    ui->infomemo->setPalette(memo);
    // The question cannot be edited, yet it must read as clearly as the answer.
    QPalette frage = ui->frage->palette();
    frage.setColor(QPalette::Disabled, QPalette::Text, frage.color(QPalette::Active, QPalette::Text));
    ui->frage->setPalette(frage);
    autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x() - 2);
    layOutButtonsLeftOfNeu();

    ui->dicwahl->setItemDelegate(new ItemsOf16Pixels(ui->dicwahl));
    connect(ui->dicwahl, &QComboBox::activated, this, &MainWindow::dicwahlChange);
    connect(ui->starten, &QPushButton::clicked, this, &MainWindow::startenClick);
    connect(ui->fehlerueben, &QPushButton::clicked, this, &MainWindow::fehleruebenClick);
    connect(ui->editieren, &QPushButton::clicked, this, &MainWindow::editierenClick);
    connect(ui->neu, &QPushButton::clicked, this, &MainWindow::neuClick);
    connect(ui->importieren, &QPushButton::clicked, this, &MainWindow::importierenClick);
    connect(ui->abfr1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            abfr1Click();
    });
    connect(ui->abfr2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            abfr2Click();
    });
    connect(ui->weiter, &QPushButton::clicked, this, &MainWindow::weiterClick);
    connect(ui->abbrechen, &QPushButton::clicked, this, &MainWindow::abbrechenClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &MainWindow::i_picClick);
    ui->akzenteignorieren->setChecked(m_settings.judging().ignoreAccents);
    ui->tippfehlerverzeihen->setChecked(m_settings.judging().forgiveTypos);
    connect(ui->akzenteignorieren, &QCheckBox::toggled, this, &MainWindow::judgingOptionsChange);
    connect(ui->tippfehlerverzeihen, &QCheckBox::toggled, this, &MainWindow::judgingOptionsChange);
    ui->antwort->installEventFilter(this);
    describeForScreenReaders();

    starttimer.setObjectName(QStringLiteral("starttimer"));
    starttimer.setInterval(100);
    connect(&starttimer, &QTimer::timeout, this, &MainWindow::starttimerTimer);
    starttimer.start();

    centreOnDesktop(*this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

// The added buttons stand in a row left of "neu anl.", as wide as their
// captions need (at least as wide as the designed buttons), each 7 pixels
// from the next, as "importieren" stands from "neu anl.".
void MainWindow::layOutButtonsLeftOfNeu()
{
    int right = ui->neu->x() - 7;
    for (QPushButton *button : {ui->importieren, ui->exportieren, ui->lernstand}) {
        const int width = std::max(ui->neu->width(), button->sizeHint().width());
        button->setGeometry(right - width, ui->neu->y(), width, ui->neu->height());
        right -= width + 7;
    }
}

void MainWindow::FormCreate()
{
    setWindowTitle(QStringLiteral("Merkulon ") + version);
}

void MainWindow::describeForScreenReaders()
{
    accessibility::readAsWindow(*this);
    // The picture box reads as what it shows, and the note under it tells
    // what a click, or Enter, does. It is not named after its file: in a
    // quiz by picture the file is mostly named after the very term asked for.
    ui->i_pic->setAccessibleName(QStringLiteral("Bild zur Frage"));
    ui->i_pic->setAccessibleDescription(ui->notiz_pic->text());
    QWidget::setTabOrder(ui->abbrechen, ui->i_pic); // where its group box stands in the quiz panel
    accessibility::readWithCaption(*ui->dc, *ui->Label1);
    accessibility::readWithCaption(*ui->gc, *ui->Label3);
    accessibility::readWithCaption(*ui->sc, *ui->Label4);
    accessibility::readWithCaption(*ui->leistung, *ui->Label5);
    // A dictionary without languages leaves the directions without caption.
    accessibility::nameWhenUncaptioned(*ui->abfr1, QStringLiteral("Richtung 1"));
    accessibility::nameWhenUncaptioned(*ui->abfr2, QStringLiteral("Richtung 2"));
    ui->dicwahl->view()->setAccessibleName(ui->dicwahl->accessibleName());
}

QComboBox &MainWindow::dicwahl()
{
    return *ui->dicwahl;
}

PictureViewer &MainWindow::pictureViewer()
{
    if (m_viewer == nullptr)
        m_viewer = new PictureViewer(m_pictures, m_dialogs, this);
    return *m_viewer;
}

SolutionWindow &MainWindow::solutionWindow()
{
    if (m_solution == nullptr)
        m_solution = new SolutionWindow(m_daten, pictureViewer(), m_pictures, m_dialogs, this);
    return *m_solution;
}

DictionaryEditor &MainWindow::dictionaryEditor()
{
    if (m_editor == nullptr)
        m_editor =
            new DictionaryEditor(m_daten, pictureViewer(), m_pictures, m_dialogs, m_programFolder, this);
    return *m_editor;
}

void MainWindow::starttimerTimer()
{
    starttimer.stop();
    teststoppen(true);
    dicwahllesen();
}

void MainWindow::dicwahllesen()
{
    ui->dicwahl->clear();
    const dic::Listing listing = dic::listDictionaries(m_programFolder);
    QStringList names;
    names.reserve(static_cast<qsizetype>(listing.names.size()));
    for (const std::string &name : listing.names)
        names << toQString(name);
    // By name ignoring case, as the file system on Windows gives them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    ui->dicwahl->addItems(names);
    ui->dicwahl->setCurrentIndex(-1);
    if (const std::optional<Message> notListed = dic::notListedWarning(listing.notUtf8))
        m_dialogs.showMessages(this, {*notListed});
}

dic::LoadOutcome MainWindow::dicladen()
{
    return dicladen(toUtf8(ui->dicwahl->currentText()));
}

dic::LoadOutcome MainWindow::dicladen(const std::string &name)
{
    const std::string before = m_daten.dicpfad;
    dic::LoadOutcome outcome = dic::dicladen(m_daten, m_programFolder, name);
    if (m_daten.dicpfad != before)
        forgetMistakes();
    m_dialogs.showMessages(this, outcome.messages);
    if (outcome.result == dic::LoadResult::Loaded)
        captionsAfterLoad();
    return outcome;
}

void MainWindow::captionsAfterLoad()
{
    ui->dc->setText(QString::number(entryCount(m_daten)) + QStringLiteral(" Einträge"));
    // Long labels widen the directions into the free room beside them, up to
    // "Fehler üben", the leftmost of the buttons on their right.
    const auto room = [this](const QRadioButton *direction) {
        return ui->fehlerueben->x() - direction->x() - 8;
    };
    ui->abfr1->setText(literalCaption(m_daten.sprachbez1, room(ui->abfr1)));
    ui->abfr2->setText(literalCaption(m_daten.sprachbez2, room(ui->abfr2)));
    for (QRadioButton *direction : {ui->abfr1, ui->abfr2}) {
        direction->resize(std::clamp(direction->sizeHint().width(), kDirectionWidth, room(direction)),
                          direction->height());
    }
}

void MainWindow::dicwahlChange()
{
    teststoppen(true);
    dicladen();
}

void MainWindow::startenClick()
{
    teststoppen(true);
    teststarten();
}

void MainWindow::fehleruebenClick()
{
    teststoppen(true);
    quiz::fehlerueben(m_daten, *this, m_clock);
    enableFehlerUeben(); // none of them left in the dictionary: nothing to practise
}

void MainWindow::editierenClick()
{
    teststoppen(true);
    const dic::LoadOutcome outcome = dicladen();
    // A file that could not be read completely is not opened in the editor:
    // saving there would replace the file by the little that was read.
    if (outcome.result == dic::LoadResult::HeaderRejected || outcome.readFailed)
        return;
    const bool saved = dictionaryEditor().anzeigen(ui->dicwahl->currentText());
    teststoppen(true);
    dicladen();
    // Saved entries may have changed: what was a mistake may be no entry now.
    if (saved)
        forgetMistakes();
}

void MainWindow::neuClick()
{
    neuesdic();
}

void MainWindow::neuesdic()
{
    const std::optional<std::string> name =
        askNewDictionaryName(m_dialogs, this, m_programFolder, toQString(editor::kPreset));
    if (!name)
        return;
    if (const std::optional<std::string> failure = dic::createFromTemplate(m_programFolder + *name)) {
        m_dialogs.error(this, toQString(*failure));
        return;
    }
    dicwahllesen();
    if (!chooseNewDictionary(*name))
        return;
    dictionaryEditor().anzeigen(toQString(*name));
    teststoppen(true);
    dicladen(*name);
}

// "importieren": a word list of another program becomes a new dictionary,
// chosen and loaded as "neu anl." does, without opening the editor.
void MainWindow::importierenClick()
{
    const std::optional<ImportedDictionary> imported = importWordList(m_dialogs, this, m_programFolder);
    if (!imported)
        return;
    dicwahllesen();
    chooseNewDictionary(imported->fileName);
    m_dialogs.information(this, toQString(imported->summary));
}

bool MainWindow::chooseNewDictionary(const std::string &name)
{
    const int index = findInList(*ui->dicwahl, toQString(name));
    if (index < 0)
        return false;
    teststoppen(true);
    {
        // Shown as the choice; the load below takes the name itself.
        const QSignalBlocker quiet(ui->dicwahl);
        ui->dicwahl->setCurrentIndex(index);
    }
    dicladen(name);
    return true;
}

void MainWindow::abfr1Click()
{
    teststoppen(true);
    forgetMistakes();
}

void MainWindow::abfr2Click()
{
    teststoppen(true);
    forgetMistakes();
}

void MainWindow::weiterClick()
{
    testweiter();
}

void MainWindow::abbrechenClick()
{
    teststoppen(true);
}

void MainWindow::i_picClick()
{
    pictureViewer().anzeigen(toQString(picturePath(m_daten, m_daten.pos)));
}

void MainWindow::judgingOptionsChange()
{
    m_settings.setJudging(judgingOptions());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->antwort && event->type() == QEvent::KeyPress)
        antwortKeyPress(*static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event); // the key goes on to the text field
}

void MainWindow::antwortKeyPress(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        testweiter();
}

void MainWindow::teststoppen(bool reset)
{
    quiz::teststoppen(m_daten, *this, reset);
}

void MainWindow::teststarten()
{
    quiz::teststarten(m_daten, *this, m_clock);
}

void MainWindow::testweiter()
{
    quiz::testweiter(m_daten, *this, toUtf8(ui->antwort->text()));
}

void MainWindow::forgetMistakes()
{
    m_daten.fehler.clear();
    enableFehlerUeben();
}

void MainWindow::enableFehlerUeben()
{
    ui->fehlerueben->setEnabled(!m_daten.fehler.empty());
}

bool MainWindow::richtung1() const
{
    return ui->abfr1->isChecked();
}

bool MainWindow::richtung2() const
{
    return ui->abfr2->isChecked();
}

bool MainWindow::nurBild() const
{
    return ui->nurbildzeigen->isChecked();
}

quiz::JudgingOptions MainWindow::judgingOptions() const
{
    return {ui->akzenteignorieren->isChecked(), ui->tippfehlerverzeihen->isChecked()};
}

void MainWindow::setAntwort(const std::string &text)
{
    showFromStart(*ui->antwort, toQString(text));
}

void MainWindow::focusAntwort()
{
    ui->antwort->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setFrage(const std::string &text)
{
    // The question is never read back: only what the field can show is kept.
    showFromStart(*ui->frage, visiblePart(toQString(text), ui->frage->width()));
}

void MainWindow::setQuizControlsEnabled(bool enabled)
{
    ui->weiter->setEnabled(enabled);
    ui->abbrechen->setEnabled(enabled);
    ui->antwort->setEnabled(enabled);
}

void MainWindow::setQuizPanelShown(bool running)
{
    // Hiding the quiz passes its focus on to whatever follows it in the
    // keyboard order: a finished or stopped quiz hands it to "starten"
    // instead, where the quiz can be taken again.
    const QWidget *focus = focusWidget();
    const bool focusInQuiz = focus != nullptr && !ui->gb_einstellungen->isAncestorOf(focus);
    ui->gb_einstellungen->setVisible(!running);
    ui->gb_abfrage->setVisible(running);
    enableFehlerUeben();
    if (!running && focusInQuiz)
        ui->starten->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setFortschrittRange(int minimum, int maximum)
{
    ui->fortschritt->setBounds(minimum, maximum);
}

void MainWindow::setFortschritt(int progress)
{
    ui->fortschritt->setProgress(progress);
}

void MainWindow::setStatistik(const std::string &gc, const std::string &sc, const std::string &leistung)
{
    ui->gc->setText(toQString(gc));
    ui->sc->setText(toQString(sc));
    ui->leistung->setText(toQString(leistung));
}

void MainWindow::clearBild()
{
    ui->i_pic->clearPicture();
}

bool MainWindow::showBild(std::int32_t index)
{
    return fit2image(m_pictures, m_dialogs, toQString(picturePath(m_daten, index)), *ui->i_pic, kPictureBox,
                     false);
}

bool MainWindow::showLoesung(quiz::Verdict verdict)
{
    std::optional<SolutionWindow::TypoMarks> typo;
    if (verdict == quiz::Verdict::AlmostRight) {
        const wortrec &w = m_daten.worte[static_cast<std::size_t>(m_daten.pos)];
        const bool inS1 = richtung1();
        typo = SolutionWindow::TypoMarks{
            inS1, quiz::typoPlaces(toUtf8(ui->antwort->text()), inS1 ? w.s1 : w.s2, judgingOptions())};
    }
    return solutionWindow().anzeigen(verdict != quiz::Verdict::Wrong, typo);
}

void MainWindow::information(const std::string &text)
{
    m_dialogs.information(this, toQString(text));
}
