#pragma once

#include "Options.h"

#include <QDialog>

class Dialogs;

namespace Ui {
class OptionsDialog;
}

// "Optionen": the options set once rather than every evening, each a check
// box that takes effect at once. "schließen" and Escape close it.
class OptionsDialog : public QDialog
{
    Q_OBJECT

  public:
    // Shows `options` in the boxes; the options it has no box for go out
    // again as they came in.
    OptionsDialog(const Options &options, Dialogs &dialogs, QWidget *parent = nullptr);
    ~OptionsDialog() override;

    // Shows the dialog modally and returns when it has been closed.
    void anzeigen();

    Options options() const { return m_options; }

  signals:
    // Each time a box is ticked or unticked, with every option as it now is.
    void optionsChanged(const Options &options);

  private:
    void takeBoxes();

    Ui::OptionsDialog *ui;
    Dialogs &m_dialogs;
    Options m_options;
};
