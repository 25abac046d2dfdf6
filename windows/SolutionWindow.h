#pragma once

#include "ReadAloudButton.h"

#include <QDialog>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct Datenrec;
class Dialogs;
class PictureViewer;
class AutoSizeLabel;
class QKeyEvent;

namespace pictures {
class PictureLoader;
}

namespace speech {
class Speech;
}

namespace Ui {
class SolutionWindow;
}

// The solution window: the verdict in the caption and as a face, the whole
// entry asked (both terms, description, picture). A wrong answer can be
// overruled with "Ich hatte recht".
class SolutionWindow : public QDialog
{
    Q_OBJECT

  public:
    // A typo forgiven in the term the user typed: s1 or s2, and the places
    // of its characters (code points of the term as stored) where the answer
    // differed.
    struct TypoMarks
    {
        bool inS1 = true;
        std::vector<std::size_t> places;
    };

    SolutionWindow(const Datenrec &daten, PictureViewer &viewer, pictures::PictureLoader &pictures,
                   Dialogs &dialogs, speech::Speech &speech, QWidget *parent = nullptr);
    ~SolutionWindow() override;

    // Fills the window for the entry at pos and shows it modally. With a
    // typo the verdict is "fast richtig", whatever `right` says, and the term
    // typed marks the letters that differed. `answer` is shown as typed
    // beside "deine Antwort:". Returns true when the user said "Ich hatte
    // recht" to a wrong verdict.
    bool anzeigen(bool right, const std::optional<TypoMarks> &typo = std::nullopt,
                  const QString &answer = {});
    // The term the quiz asked for, which "vorlesen" reads: s1 of the entry,
    // or s2.
    void setAskedTerm(bool inS1) { m_askedS1 = inS1; }

  public slots:
    // The close box does what "ok" does; there is no way to cancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private slots:
    void okClick();
    void ichhatterechtClick();
    void i_picClick();
    void vorlesenClick();

  private:
    void describeForScreenReaders();
    const std::string &askedTerm() const;
    void showReadAloud(bool somethingToRead);
    // Shows the term in its label with the letters at `places` marked.
    void showMarked(AutoSizeLabel &label, const QString &term, const std::vector<std::size_t> &places);

    Ui::SolutionWindow *ui;
    const Datenrec &m_daten;
    PictureViewer &m_viewer;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    speech::Speech &m_speech;
    std::optional<ReadAloudButton> m_readAloud; // made with the controls
    bool m_askedS1 = true;
    bool m_overruled = false;
};
