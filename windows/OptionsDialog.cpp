#include "OptionsDialog.h"

#include "Dialogs.h"
#include "WindowPlacement.h"
#include "ui_OptionsDialog.h"

OptionsDialog::OptionsDialog(const Options &options, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(new Ui::OptionsDialog), m_dialogs(dialogs), m_options(options)
{
    ui->setupUi(this);
    // A fixed frame with a close box; Escape closes it as well.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ui->nurganzeantworten->setChecked(options.judging.wholeAnswersOnly);
    ui->letzteswoerterbuchladen->setChecked(options.loadLastDictionary);
    ui->uebersichtbeimstart->setChecked(options.overviewAtStart);
    // Connected after the boxes show the options, so that only the user's
    // ticks are told.
    for (QCheckBox *box : {ui->nurganzeantworten, ui->letzteswoerterbuchladen, ui->uebersichtbeimstart})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::takeBoxes);
    connect(ui->schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

OptionsDialog::~OptionsDialog()
{
    delete ui;
}

void OptionsDialog::anzeigen()
{
    adjustSize();
    centreOnDesktop(*this);
    ui->nurganzeantworten->setFocus(Qt::OtherFocusReason);
    m_dialogs.execModal(*this);
}

void OptionsDialog::takeBoxes()
{
    m_options.judging.wholeAnswersOnly = ui->nurganzeantworten->isChecked();
    m_options.loadLastDictionary = ui->letzteswoerterbuchladen->isChecked();
    m_options.overviewAtStart = ui->uebersichtbeimstart->isChecked();
    emit optionsChanged(m_options);
}
