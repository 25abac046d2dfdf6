#pragma once

#include "Quiz.h"
#include "ReadAloudButton.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Dialogs;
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
// overruled with "Ich hatte recht". Its picture opens in the viewer of the
// window that owns it, through pictureRequested.
class SolutionWindow : public QDialog
{
    Q_OBJECT

  public:
    SolutionWindow(pictures::PictureLoader &pictures, Dialogs &dialogs, speech::Speech &speech,
                   QWidget *parent = nullptr);
    ~SolutionWindow() override;

    // Fills the window for the entry answered, whose picture is at
    // `picturePath`, and shows it modally, with the verdict; for an answer
    // almost right the term typed marks the letters that differed. `typed`
    // is shown as typed beside "deine Antwort:". "vorlesen" reads the term
    // typed in the answer's language. Returns true when the user said "Ich
    // hatte recht" to a wrong verdict.
    bool anzeigen(const quiz::JudgedAnswer &answer, const wortrec &entry, const std::string &picturePath,
                  const QString &typed = {});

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
    void vorlesenClick();

  private:
    void describeForScreenReaders();
    // The term the quiz asked for, which "vorlesen" reads.
    const std::string &askedTerm() const;
    void showReadAloud(bool somethingToRead);
    // Shows the term in its label with the letters at `places` marked.
    void showMarked(AutoSizeLabel &label, const QString &term, const std::vector<std::size_t> &places);

    Ui::SolutionWindow *ui;
    wortrec m_entry;           // the entry shown
    std::string m_picturePath; // its picture
    std::string m_language;    // the label of the typed term's language
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    speech::Speech &m_speech;
    std::optional<ReadAloudButton> m_readAloud; // made with the controls
    bool m_askedS1 = true;                      // the user typed s1 of the entry shown
    bool m_overruled = false;
};
