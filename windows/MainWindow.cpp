#include "MainWindow.h"

#include "AccessibleNames.h"
#include "Dialogs.h"
#include "DictionaryEditor.h"
#include "DictionaryExport.h"
#include "DictionaryFolder.h"
#include "DictionaryState.h"
#include "ImageControl.h"
#include "LearningProgress.h"
#include "LearningProgressWindow.h"
#include "LearningSession.h"
#include "NewDictionary.h"
#include "NewDictionaryName.h"
#include "OptionsDialog.h"
#include "OverviewWindow.h"
#include "PictureBox.h"
#include "PictureViewer.h"
#include "ProgressGauge.h"
#include "QtStrings.h"
#include "SolutionWindow.h"
#include "Speech.h"
#include "TableWindow.h"
#include "VisibleText.h"
#include "WindowPlacement.h"
#include "WordListImport.h"
#include "ui_MainWindow.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>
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

MainWindow::MainWindow(session::LearningSession &session, pictures::PictureLoader &pictures, Dialogs &dialogs,
                       speech::Speech &speech, const Options &options, quiz::Clock clock, QWidget *parent)
    : QWidget(parent), ui(new Ui::MainWindow), m_session(session), m_pictures(pictures), m_dialogs(dialogs),
      m_speech(speech), m_clock(std::move(clock)), m_options(options)
{
    ui->setupUi(this);
    m_readAloud.emplace(*ui->vorlesen);
    m_readQuestions.emplace(*ui->fragevorlesen);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    FormCreate();
    // From the first frame the settings panel alone is shown, not both
    // panels through each other until the start timer runs.
    showQuiz(quiz::QuizScreen{});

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
    connect(ui->exportieren, &QPushButton::clicked, this, &MainWindow::exportierenClick);
    connect(ui->lernstand, &QPushButton::clicked, this, &MainWindow::lernstandClick);
    connect(ui->optionen, &QPushButton::clicked, this, &MainWindow::optionenClick);
    connect(ui->tabelle, &QPushButton::clicked, this, &MainWindow::tabelleClick);
    connect(ui->uebersicht, &QPushButton::clicked, this, &MainWindow::uebersichtClick);
    updateDictionaryControls(false);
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
    ui->akzenteignorieren->setChecked(options.judging.ignoreAccents);
    ui->tippfehlerverzeihen->setChecked(options.judging.forgiveTypos);
    ui->nurfaellige->setChecked(options.nurFaellige);
    ui->fragevorlesen->setChecked(options.readQuestions);
    for (QCheckBox *option :
         {ui->akzenteignorieren, ui->tippfehlerverzeihen, ui->nurfaellige, ui->fragevorlesen})
        connect(option, &QCheckBox::toggled, this, &MainWindow::optionsChange);
    ui->antwort->installEventFilter(this);
    connect(ui->vorlesen, &QPushButton::clicked, this, &MainWindow::vorlesenClick);
    // Ctrl+L reads the question as "vorlesen" does, and the focus stays in
    // the answer; over the solution window it is that window's.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this, [this] {
        if (isActiveWindow() && ui->vorlesen->isVisible() && ui->vorlesen->isEnabled())
            vorlesenClick();
    });
    connect(&m_speech, &speech::Speech::availabilityKnown, this, &MainWindow::showReadAloud);
    showReadAloud();
    describeForScreenReaders();

    starttimer.setObjectName(QStringLiteral("starttimer"));
    starttimer.setInterval(100);
    connect(&starttimer, &QTimer::timeout, this, &MainWindow::starttimerTimer);
    starttimer.start();

    // "<n> fällig" is counted again when a new learning day starts.
    m_dayTimer.setObjectName(QStringLiteral("tageswechsel"));
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, [this] {
        showDueCount();
        armDayTimer();
    });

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
    // "Tabelle" left of "editieren", as far from it as the row below keeps;
    // "Optionen" at the right margin of the options' row; "Übersicht" under
    // the directions, left of the picture-only box. Each as wide as its
    // caption needs.
    const int tabelle = ui->tabelle->sizeHint().width();
    ui->tabelle->setGeometry(ui->editieren->x() - 7 - tabelle, ui->editieren->y(), tabelle,
                             ui->editieren->height());
    const int optionen = ui->optionen->sizeHint().width();
    ui->optionen->setGeometry(ui->neu->geometry().right() + 1 - optionen, ui->optionen->y(), optionen,
                              ui->optionen->height());
    ui->uebersicht->resize(std::max(ui->uebersicht->sizeHint().width(), 89), ui->uebersicht->height());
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
    showDueCount(); // names the count for screen readers too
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
    if (m_solution == nullptr) {
        m_solution = new SolutionWindow(m_pictures, m_dialogs, m_speech, this);
        connect(m_solution, &SolutionWindow::pictureRequested, this, &MainWindow::showInViewer);
    }
    return *m_solution;
}

DictionaryEditor &MainWindow::dictionaryEditor()
{
    if (m_editor == nullptr) {
        m_editor = new DictionaryEditor(m_pictures, m_dialogs, this);
        connect(m_editor, &DictionaryEditor::pictureRequested, this, &MainWindow::showInViewer);
    }
    return *m_editor;
}

void MainWindow::showInViewer(const QString &path)
{
    pictureViewer().anzeigen(path);
}

void MainWindow::starttimerTimer()
{
    starttimer.stop();
    teststoppen(true);
    dicwahllesen();
    loadLastDictionary();
    armDayTimer();
    // Last: reaching the speech service (or starting it) takes a moment.
    m_speech.start();
    if (m_options.overviewAtStart)
        uebersichtClick();
}

void MainWindow::dicwahllesen()
{
    ui->dicwahl->clear();
    const dic::Listing listing = dic::listDictionaries(m_session.programFolder());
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

dic::LoadOutcome MainWindow::dicladen(const std::string &name, bool onlyWhole)
{
    dic::LoadOutcome outcome = onlyWhole ? m_session.loadWhole(name) : m_session.load(name);
    updateQuizControls(false); // the mistakes of another dictionary are gone
    m_dialogs.showMessages(this, outcome.messages);
    if (onlyWhole && (outcome.result != dic::LoadResult::Loaded || outcome.readFailed))
        return outcome; // nothing was loaded
    if (outcome.result == dic::LoadResult::Loaded) {
        captionsAfterLoad();
        showJournalWarning();
        showDueCount();
        rememberDictionary();
    }
    updateDictionaryControls(outcome.result == dic::LoadResult::Loaded);
    return outcome;
}

std::string MainWindow::loadedName() const
{
    return m_session.fileName();
}

void MainWindow::captionsAfterLoad()
{
    const dic::Dictionary &d = m_session.dictionary();
    ui->dc->setText(QString::number(entryCount(d)) + QStringLiteral(" Einträge"));
    // Long labels widen the directions into the free room beside them, up to
    // "Fehler üben", the leftmost of the buttons on their right.
    const auto room = [this](const QRadioButton *direction) {
        return ui->fehlerueben->x() - direction->x() - 8;
    };
    ui->abfr1->setText(literalCaption(d.sprachbez1, room(ui->abfr1)));
    ui->abfr2->setText(literalCaption(d.sprachbez2, room(ui->abfr2)));
    for (QRadioButton *direction : {ui->abfr1, ui->abfr2}) {
        direction->resize(std::clamp(direction->sizeHint().width(), kDirectionWidth, room(direction)),
                          direction->height());
    }
}

void MainWindow::dicwahlChange()
{
    teststoppen(true);
    dicladen(toUtf8(ui->dicwahl->currentText()));
}

void MainWindow::startenClick()
{
    teststoppen(true);
    showQuiz(m_session.start(quizSettings(), m_clock(), ui->nurfaellige->isChecked()));
    showJournalWarning();
}

void MainWindow::fehleruebenClick()
{
    teststoppen(true);
    // With none of them left in the dictionary there is nothing to practise,
    // and "Fehler üben" is disabled.
    showQuiz(m_session.practiseMistakes(quizSettings(), m_clock()));
}

void MainWindow::editierenClick()
{
    editLoadedDictionary([this] {
        return dictionaryEditor().anzeigen(
            m_session.dictionary(), m_session.location(),
            [this](const dic::Dictionary &edited) { return m_session.save(edited); });
    });
}

// The quiz is reset and the dictionary the user chose loaded again, before
// the window and after it closes.
void MainWindow::editLoadedDictionary(const std::function<bool()> &editAndSay)
{
    teststoppen(true);
    const std::string name = loadedName();
    if (name.empty())
        return;
    const dic::LoadOutcome outcome = dicladen(name);
    // A file that could not be read completely is not opened for editing:
    // saving would replace the file by the little that was read.
    if (outcome.result == dic::LoadResult::HeaderRejected || outcome.readFailed)
        return;
    const bool saved = editAndSay();
    teststoppen(true);
    dicladen(name);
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
    const std::string &folder = m_session.programFolder();
    const std::optional<std::string> name =
        askNewDictionaryName(m_dialogs, this, folder, toQString(editor::kPreset));
    if (!name)
        return;
    if (const std::optional<std::string> failure = dic::createFromTemplate(folder + *name)) {
        m_dialogs.error(this, toQString(*failure));
        return;
    }
    dicwahllesen();
    if (!chooseNewDictionary(*name))
        return;
    dictionaryEditor().anzeigen(m_session.dictionary(), m_session.location(),
                                [this](const dic::Dictionary &edited) { return m_session.save(edited); });
    teststoppen(true);
    dicladen(*name);
}

// "importieren": a word list of another program becomes a new dictionary,
// chosen and loaded as "neu anl." does, without opening the editor.
void MainWindow::importierenClick()
{
    const std::optional<ImportedDictionary> imported =
        importWordList(m_dialogs, this, m_session.programFolder());
    if (!imported)
        return;
    dicwahllesen();
    chooseNewDictionary(imported->fileName);
    m_dialogs.information(this, toQString(imported->summary));
}

// "exportieren": the loaded dictionary, as its file holds it, for a
// spreadsheet, KWordQuiz and Parley, or Anki.
void MainWindow::exportierenClick()
{
    // A file read only in part would go out as the little that was read.
    if (m_session.lastLoad().readFailed) {
        m_dialogs.showMessages(this, m_session.lastLoad().messages);
        return;
    }
    exportDictionary(m_dialogs, this, m_session.dictionary(), m_session.location());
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
    showDueCount();
    rememberDictionary();
}

void MainWindow::abfr2Click()
{
    teststoppen(true);
    forgetMistakes();
    showDueCount();
    rememberDictionary();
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
    // During a picture-only question the picture must not name its file,
    // which mostly is the answer.
    const bool question = ui->nurbildzeigen->isChecked() && ui->gb_abfrage->isVisible();
    pictureViewer().anzeigen(toQString(m_session.picturePath(m_session.askedEntry())),
                             question ? PictureViewer::Naming::Question : PictureViewer::Naming::Path);
}

void MainWindow::optionsChange()
{
    m_options.judging = judgingOptions();
    m_options.nurFaellige = ui->nurfaellige->isChecked();
    m_options.readQuestions = ui->fragevorlesen->isChecked();
    emit optionsChanged(m_options);
}

// "Optionen": the options set once; each takes effect as it is ticked.
void MainWindow::optionenClick()
{
    OptionsDialog dialog(m_options, m_dialogs, this);
    connect(&dialog, &OptionsDialog::optionsChanged, this, [this](const Options &options) {
        const bool nowRemembering = options.loadLastDictionary && !m_options.loadLastDictionary;
        m_options = options;
        if (nowRemembering)
            rememberDictionary();
        emit optionsChanged(m_options);
    });
    dialog.anzeigen();
}

void MainWindow::rememberDictionary()
{
    if (!m_options.loadLastDictionary || !m_session.isLoaded())
        return;
    const LastDictionary last{m_session.fileName(), direction() == dic::Direction::Second ? 2 : 1};
    if (last == m_options.lastDictionary)
        return;
    m_options.lastDictionary = last;
    emit optionsChanged(m_options);
}

// "Lernstand": the loaded dictionary's figures in the chosen direction, from
// the replay of its journal kept since the load (which warned, if need be)
// and today's date.
void MainWindow::lernstandClick()
{
    const LearningProgress figures = learningProgressOf(m_session.progress(direction()));
    const bool first = ui->abfr1->isChecked();
    const QString label = toQString(session::solutionLanguage(m_session.dictionary(), direction()));
    LearningProgressWindow window(m_dialogs, this);
    window.anzeigen(QFileInfo(toQString(m_session.location().dicpfad)).fileName(),
                    label.isEmpty() ? (first ? QStringLiteral("Richtung 1") : QStringLiteral("Richtung 2"))
                                    : label,
                    figures);
}

// "Tabelle" works around its window as "editieren" does around the editor.
void MainWindow::tabelleClick()
{
    editLoadedDictionary([this] {
        TableWindow window(m_dialogs, this);
        const dic::Direction asked = direction();
        const TableWindow::Standings standings{
            [this, asked](const wortrec &entry) { return m_session.standing(entry, asked); },
            m_session.today()};
        return window.anzeigen(
            QFileInfo(toQString(m_session.location().dicpfad)).fileName(), m_session.dictionary(), standings,
            [this, &window](const dic::Dictionary &edited,
                            const std::vector<journal::EntryChange> &corrections) {
                const dic::SaveOutcome saving = m_session.save(edited, corrections);
                m_dialogs.showMessages(&window, saving.messages);
                if (const std::optional<std::string> warning = m_session.takeJournalWarning())
                    m_dialogs.warning(&window, toQString(*warning));
                return saving.saved;
            });
    });
}

// "Übersicht": every dictionary of the list with what is due; a row chosen
// there is loaded as choosing it in the list would, in its direction.
void MainWindow::uebersichtClick()
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(ui->dicwahl->count()));
    for (int i = 0; i < ui->dicwahl->count(); ++i)
        names.push_back(toUtf8(ui->dicwahl->itemText(i)));
    OverviewWindow window(m_dialogs, this);
    const std::optional<OverviewChoice> choice =
        window.anzeigen(m_session.programFolder(), names, m_session.clock());
    if (!choice || !chooseNewDictionary(choice->name))
        return;
    (choice->direction == dic::Direction::Second ? ui->abfr2 : ui->abfr1)->setChecked(true);
}

void MainWindow::vorlesenClick()
{
    m_speech.sayInLanguageOf(m_question, m_questionLabel);
}

void MainWindow::questionShown(const std::string &frage, const std::string &language)
{
    const bool byPicture = ui->nurbildzeigen->isChecked() && frage == quiz::kPictureOnly;
    m_question = byPicture ? QString() : toQString(frage);
    m_questionLabel = language;
    showReadAloud();
    if (ui->fragevorlesen->isChecked())
        vorlesenClick();
}

void MainWindow::showReadAloud()
{
    m_readAloud->show(m_speech.available(), !m_question.isEmpty());
    // Ticked or not, it keeps its state for when speech comes back.
    m_readQuestions->show(m_speech.available(), true);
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
    showQuiz(m_session.stop(reset));
}

// The quiz judges the answer once; the solution window shows that judgement
// between two quiz operations, none of them still running, and then the quiz
// asks the next entry or ends the round.
void MainWindow::testweiter()
{
    const quiz::QuizSettings settings = quizSettings();
    const quiz::QuizScreen judging = m_session.answer(settings, toUtf8(ui->antwort->text()));
    showQuiz(judging);
    if (judging.judged)
        showSolution(*judging.judged);
    showQuiz(m_session.askNext(settings));
}

void MainWindow::showSolution(const quiz::JudgedAnswer &judged)
{
    const wortrec &entry = m_session.dictionary().worte.at(static_cast<std::size_t>(judged.entry));
    const bool overruled =
        solutionWindow().anzeigen(judged, entry, m_session.picturePath(judged.entry), ui->antwort->text());
    // Here the answer's verdict is final, before the next question.
    showQuiz(m_session.settle(judged, overruled));
    showJournalWarning();
    showDueCount();
}

void MainWindow::forgetMistakes()
{
    m_session.forgetMistakes();
    updateQuizControls(false);
}

quiz::QuizSettings MainWindow::quizSettings() const
{
    return {direction(), ui->nurbildzeigen->isChecked(), judgingOptions()};
}

quiz::JudgingOptions MainWindow::judgingOptions() const
{
    return {ui->akzenteignorieren->isChecked(), ui->tippfehlerverzeihen->isChecked(),
            m_options.judging.wholeAnswersOnly};
}

void MainWindow::showQuiz(const quiz::QuizScreen &screen)
{
    if (screen.information)
        m_dialogs.information(this, toQString(*screen.information));
    if (screen.cleared) {
        ui->i_pic->clearPicture();
        setQuestionText({});
        showFromStart(*ui->antwort, {});
    }
    if (screen.gauge) {
        ui->fortschritt->setBounds(0, screen.gauge->maximum);
        ui->fortschritt->setProgress(screen.gauge->progress);
    }
    if (screen.statistics) {
        ui->gc->setText(toQString(screen.statistics->gc));
        ui->sc->setText(toQString(screen.statistics->sc));
        ui->leistung->setText(toQString(screen.statistics->leistung));
    }
    updateQuizControls(screen.running);
    showQuizPanel(screen.running);
    if (screen.question)
        showQuestion(*screen.question);
}

// weiter, abbrechen and antwort work exactly while a quiz runs; "Fehler
// üben", in the settings panel, exactly while the last round left mistakes.
void MainWindow::updateQuizControls(bool running)
{
    ui->weiter->setEnabled(running);
    ui->abbrechen->setEnabled(running);
    ui->antwort->setEnabled(running);
    ui->fehlerueben->setEnabled(!running && m_session.hasMistakes());
}

void MainWindow::showQuizPanel(bool running)
{
    // Hiding the quiz passes its focus on to whatever follows it in the
    // keyboard order: a finished or stopped quiz hands it to "starten"
    // instead, where the quiz can be taken again.
    const QWidget *focus = focusWidget();
    const bool focusInQuiz = focus != nullptr && !ui->gb_einstellungen->isAncestorOf(focus);
    ui->gb_einstellungen->setVisible(!running);
    ui->gb_abfrage->setVisible(running);
    if (!running && focusInQuiz)
        ui->starten->setFocus(Qt::OtherFocusReason);
}

// Where a question is shown.
void MainWindow::showQuestion(const quiz::Question &question)
{
    if (question.byPicture) {
        const bool shown = showPicture(question.entry);
        setQuestionText(quiz::questionText(question, shown), question.language);
    } else {
        setQuestionText(question.term, question.language);
        showPicture(question.entry);
    }
    showFromStart(*ui->antwort, {});
    ui->antwort->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setQuestionText(const std::string &text, const std::string &language)
{
    // The question is never read back: only what the field can show is kept.
    showFromStart(*ui->frage, visiblePart(toQString(text), ui->frage->width()));
    questionShown(text, language);
}

bool MainWindow::showPicture(std::int32_t entry)
{
    return m_dialogs.pictureShown(*ui->i_pic, fit2image(m_pictures, toQString(m_session.picturePath(entry)),
                                                        *ui->i_pic, kPictureBox, false));
}

void MainWindow::updateDictionaryControls(bool loaded)
{
    ui->exportieren->setEnabled(loaded);
    ui->lernstand->setEnabled(loaded);
    ui->tabelle->setEnabled(loaded);
}

void MainWindow::armDayTimer()
{
    // A second late, so that the clock reads the new day when it fires.
    const qint64 seconds = std::clamp<qint64>(m_session.secondsUntilNextDay() + 1, 1, 2 * 24 * 3600);
    m_dayTimer.start(static_cast<int>(seconds * 1000));
}

void MainWindow::changeEvent(QEvent *event)
{
    // A computer that slept through 04:00 shows the new day's count as soon
    // as the window is used again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showDueCount();
        armDayTimer();
    }
    QWidget::changeEvent(event);
}

// At the start, with "Zuletzt benutztes Wörterbuch laden": the dictionary
// and direction last chosen, as the user would choose them; a file gone or
// damaged says so and loads nothing.
void MainWindow::loadLastDictionary()
{
    const LastDictionary last = m_options.lastDictionary;
    if (!m_options.loadLastDictionary || last.fileName.empty())
        return;
    const int index = findInList(*ui->dicwahl, toQString(last.fileName));
    teststoppen(true);
    {
        const QSignalBlocker quiet(ui->dicwahl);
        ui->dicwahl->setCurrentIndex(index);
    }
    const dic::LoadOutcome outcome = dicladen(last.fileName, true);
    if (outcome.result != dic::LoadResult::Loaded || outcome.readFailed) {
        const QSignalBlocker quiet(ui->dicwahl);
        ui->dicwahl->setCurrentIndex(-1);
        return;
    }
    if (last.direction == 2)
        ui->abfr2->setChecked(true);
}

dic::Direction MainWindow::direction() const
{
    return ui->abfr1->isChecked() ? dic::Direction::First : dic::Direction::Second;
}

void MainWindow::showDueCount()
{
    QString count = toQString(std::string(quiz::kNoStatistics));
    if (const std::optional<int> due = m_session.dueCount(direction())) {
        count = QString::number(*due);
        ui->faellig->setText(count + QStringLiteral(" fällig"));
    } else {
        ui->faellig->setText(count);
    }
    // Read like the other values beside their captions.
    ui->faellig->setAccessibleName(QStringLiteral("fällig: ") + count);
}

void MainWindow::showJournalWarning()
{
    if (const std::optional<std::string> warning = m_session.takeJournalWarning())
        m_dialogs.warning(this, toQString(*warning));
}
