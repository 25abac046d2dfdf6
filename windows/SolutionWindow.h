#pragma once

#include "Quiz.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <vector>

struct Datenrec;
class Dialogs;
class AutoSizeLabel;
class QKeyEvent;

namespace pictures {
class PictureLoader;
}

namespace Ui {
class SolutionWindow;
}

// The solution window: the verdict in the caption and as a face, the whole
// entry asked (both terms, description, picture). A wrong answer can be
// overruled with "Ich hatte recht". Its picture opens in the viewer of the
// window that owns it, through pictureRequested.
class SolutionWindow : public QDialog
{
    Q_OBJECT

  public:
    SolutionWindow(const Datenrec &daten, pictures::PictureLoader &pictures, Dialogs &dialogs,
                   QWidget *parent = nullptr);
    ~SolutionWindow() override;

    // Fills the window for the entry answered and shows it modally, with the
    // verdict; for an answer almost right the term typed marks the letters
    // that differed. Returns true when the user said "Ich hatte recht" to a
    // wrong verdict.
    bool anzeigen(const quiz::JudgedAnswer &answer);

  signals:
    // A click on the picture: the viewer is to show the picture at path.
    void pictureRequested(const QString &path);

  public slots:
    // The close box does what "ok" does; there is no way to cancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private slots:
    void okClick();
    void ichhatterechtClick();
    void i_picClick();

  private:
    void describeForScreenReaders();
    // Shows the term in its label with the letters at `places` marked.
    void showMarked(AutoSizeLabel &label, const QString &term, const std::vector<std::size_t> &places);

    Ui::SolutionWindow *ui;
    const Datenrec &m_daten;
    std::int32_t m_entry = 0; // the entry shown
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    bool m_overruled = false;
};
