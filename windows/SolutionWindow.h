#pragma once

#include <QDialog>

struct Datenrec;
class Dialogs;
class PictureViewer;
class QKeyEvent;

namespace pictures {
class PictureLoader;
}

namespace Ui {
class SolutionWindow;
}

// The solution window: the verdict in the caption and as a face, the whole
// entry asked (both terms, description, picture).
class SolutionWindow : public QDialog
{
    Q_OBJECT

  public:
    SolutionWindow(const Datenrec &daten, PictureViewer &viewer, pictures::PictureLoader &pictures,
                   Dialogs &dialogs, QWidget *parent = nullptr);
    ~SolutionWindow() override;

    // Fills the window for the entry at pos and shows it modally.
    void anzeigen(bool right);

  public slots:
    // The close box does what "ok" does; there is no way to cancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private slots:
    void okClick();
    void i_picClick();

  private:
    void describeForScreenReaders();

    Ui::SolutionWindow *ui;
    const Datenrec &m_daten;
    PictureViewer &m_viewer;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
};
