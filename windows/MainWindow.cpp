#include "Unit1.h"

#include "Accessibility.h"
#include "Daten.h"
#include "Dialogs.h"
#include "DicFolder.h"
#include "ImageControl.h"
#include "ProgramFolder.h"
#include "ProgressGauge.h"
#include "Qstr.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "WindowLayout.h"
#include "ui_Unit1.h"

#include <QFile>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

TMainform *Mainform = nullptr;

namespace {

constexpr int kDirectionWidth = 97; // as designed; the captions may widen them

// A button caption shows its text as it stands: "&" is no accelerator here.
// Only what the room of `room` pixels can show is laid out.
QString literalCaption(const std::string &text, int room)
{
    return platform::visiblePart(qs(text), room).replace(QLatin1Char('&'), QStringLiteral("&&"));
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

} // namespace

TMainform::TMainform(QWidget *parent) : QWidget(parent), ui(new Ui::TMainform)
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
    platform::autoSizeWithin(*ui->notiz_pic, ui->gb_pic->width() - ui->notiz_pic->x() - 2);

    ui->dicwahl->setItemDelegate(new ItemsOf16Pixels(ui->dicwahl));
    connect(ui->dicwahl, &QComboBox::activated, this, &TMainform::dicwahlChange);
    connect(ui->starten, &QPushButton::clicked, this, &TMainform::startenClick);
    connect(ui->editieren, &QPushButton::clicked, this, &TMainform::editierenClick);
    connect(ui->neu, &QPushButton::clicked, this, &TMainform::neuClick);
    connect(ui->abfr1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            abfr1Click();
    });
    connect(ui->abfr2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            abfr2Click();
    });
    connect(ui->weiter, &QPushButton::clicked, this, &TMainform::weiterClick);
    connect(ui->abbrechen, &QPushButton::clicked, this, &TMainform::abbrechenClick);
    connect(ui->i_pic, &ImageControl::clicked, this, &TMainform::i_picClick);
    ui->antwort->installEventFilter(this);
    accessibility::describe(*this, *ui);

    starttimer.setObjectName(QStringLiteral("starttimer"));
    starttimer.setInterval(100);
    connect(&starttimer, &QTimer::timeout, this, &TMainform::starttimerTimer);
    starttimer.start();

    platform::centreOnDesktop(*this);
}

TMainform::~TMainform()
{
    delete ui;
}

void createWindows()
{
    Mainform = new TMainform;
    Mainform->show();
    // Sends the window to the screen; input waits until all windows exist.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    loesung = new Tloesung(Mainform);
    picview = new Tpicview(Mainform);
    dicedit = new Tdicedit(Mainform);
}

void TMainform::FormCreate()
{
    setWindowTitle(QStringLiteral("Merkulon ") + version);
}

QComboBox &TMainform::dicwahl()
{
    return *ui->dicwahl;
}

const QComboBox &TMainform::dicwahl() const
{
    return *ui->dicwahl;
}

void TMainform::setClock(quiz::Clock clock)
{
    m_clock = std::move(clock);
}

void TMainform::starttimerTimer()
{
    starttimer.stop();
    teststoppen(true);
    dicwahllesen();
}

void TMainform::dicwahllesen()
{
    ui->dicwahl->clear();
    const dicfolder::Listing listing = dicfolder::listDictionaries(platform::programFolder());
    QStringList names;
    names.reserve(static_cast<qsizetype>(listing.names.size()));
    for (const std::string &name : listing.names)
        names << qs(name);
    // By name ignoring case, as the file system on Windows gives them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    ui->dicwahl->addItems(names);
    ui->dicwahl->setCurrentIndex(-1);
    if (const std::optional<Message> notListed = dicfolder::notListedWarning(listing.notUtf8))
        platform::show(this, {*notListed});
}

dic::LoadOutcome TMainform::dicladen()
{
    dic::LoadOutcome outcome =
        dic::dicladen(daten(), platform::programFolder(), ss(ui->dicwahl->currentText()));
    platform::show(this, outcome.messages);
    if (outcome.result == dic::LoadResult::Loaded)
        captionsAfterLoad();
    return outcome;
}

void TMainform::captionsAfterLoad()
{
    ui->dc->setText(QString::number(entryCount(daten())) + QStringLiteral(" Einträge"));
    // Long labels widen the directions into the free room beside them.
    const auto room = [this](const QRadioButton *direction) { return ui->starten->x() - direction->x() - 8; };
    ui->abfr1->setText(literalCaption(daten().sprachbez1, room(ui->abfr1)));
    ui->abfr2->setText(literalCaption(daten().sprachbez2, room(ui->abfr2)));
    for (QRadioButton *direction : {ui->abfr1, ui->abfr2}) {
        direction->resize(std::clamp(direction->sizeHint().width(), kDirectionWidth, room(direction)),
                          direction->height());
    }
}

void TMainform::dicwahlChange()
{
    teststoppen(true);
    dicladen();
}

void TMainform::startenClick()
{
    teststoppen(true);
    teststarten();
}

void TMainform::editierenClick()
{
    teststoppen(true);
    const dic::LoadOutcome outcome = dicladen();
    // A file that could not be read completely is not opened in the editor:
    // saving there would replace the file by the little that was read.
    if (outcome.result == dic::LoadResult::HeaderRejected || outcome.readFailed)
        return;
    dicedit->anzeigen(ui->dicwahl->currentText());
    teststoppen(true);
    dicladen();
}

void TMainform::neuClick()
{
    neuesdic();
}

void TMainform::abfr1Click()
{
    teststoppen(true);
}

void TMainform::abfr2Click()
{
    teststoppen(true);
}

void TMainform::weiterClick()
{
    testweiter();
}

void TMainform::abbrechenClick()
{
    teststoppen(true);
}

void TMainform::i_picClick()
{
    picview->anzeigen(qs(picturePath(daten(), daten().pos)));
}

bool TMainform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->antwort && event->type() == QEvent::KeyPress)
        antwortKeyPress(*static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event); // the key goes on to the text field
}

void TMainform::antwortKeyPress(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        testweiter();
}

void TMainform::teststoppen(bool reset)
{
    quiz::teststoppen(daten(), *this, reset);
}

void TMainform::teststarten()
{
    quiz::teststarten(daten(), *this, m_clock);
}

void TMainform::testweiter()
{
    quiz::testweiter(daten(), *this);
}

bool TMainform::richtung1() const
{
    return ui->abfr1->isChecked();
}

bool TMainform::richtung2() const
{
    return ui->abfr2->isChecked();
}

bool TMainform::nurBild() const
{
    return ui->nurbildzeigen->isChecked();
}

std::string TMainform::antwort() const
{
    return ss(ui->antwort->text());
}

void TMainform::setAntwort(const std::string &text)
{
    platform::showFromStart(*ui->antwort, qs(text));
}

void TMainform::focusAntwort()
{
    ui->antwort->setFocus(Qt::OtherFocusReason);
}

void TMainform::setFrage(const std::string &text)
{
    // The question is never read back: only what the field can show is kept.
    platform::showFromStart(*ui->frage, platform::visiblePart(qs(text), ui->frage->width()));
}

void TMainform::setQuizControlsEnabled(bool enabled)
{
    ui->weiter->setEnabled(enabled);
    ui->abbrechen->setEnabled(enabled);
    ui->antwort->setEnabled(enabled);
}

void TMainform::setQuizPanelShown(bool running)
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

void TMainform::setFortschrittRange(int minimum, int maximum)
{
    ui->fortschritt->setBounds(minimum, maximum);
}

void TMainform::setFortschritt(int progress)
{
    ui->fortschritt->setProgress(progress);
}

void TMainform::setStatistik(const std::string &gc, const std::string &sc, const std::string &leistung)
{
    ui->gc->setText(qs(gc));
    ui->sc->setText(qs(sc));
    ui->leistung->setText(qs(leistung));
}

void TMainform::clearBild()
{
    ui->i_pic->clearPicture();
}

void TMainform::showBild(std::int32_t index)
{
    picview->fit2image(qs(picturePath(daten(), index)), *ui->i_pic, 160, 160, false);
}

void TMainform::showLoesung(bool richtig)
{
    loesung->anzeigen(richtig);
}

void TMainform::information(const std::string &text)
{
    platform::dialogs().information(this, qs(text));
}
