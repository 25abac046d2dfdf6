#pragma once

#include "DictionaryFile.h"
#include "EditorRules.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class Dialogs;
class PictureDialog;
class QCloseEvent;
class QKeyEvent;

namespace pictures {
class PictureLoader;
}

namespace Ui {
class DictionaryEditor;
}

// The dictionary editor: shows a dictionary one entry at a time, steps
// through it, appends and empties entries, assigns pictures, edits the two
// language labels and saves. It edits a copy of its own: pos is the shown
// entry, posload and possave copy between the window and the entry; saving
// hands the copy to the save function it was given. Its picture opens in the
// viewer of the window that owns it, through pictureRequested.
class DictionaryEditor : public QDialog
{
    Q_OBJECT

  public:
    // Writes the edited dictionary over its file, with the backup and the
    // messages to show.
    using SaveFunction = std::function<dic::SaveOutcome(const dic::Dictionary &edited)>;

    DictionaryEditor(pictures::PictureLoader &pictures, Dialogs &dialogs, QWidget *parent = nullptr);
    ~DictionaryEditor() override;

    // Opens the editor modally on a copy of the dictionary, which lives at
    // `location`. Returns when it closes: true when it closed by saving.
    bool anzeigen(const dic::Dictionary &dictionary, const dic::Location &location, SaveFunction save);

    // The copy being edited, with what the shown entry's fields took over.
    const dic::Dictionary &edited() const { return m_daten; }

    // Made at its first use: building a file dialog costs time.
    PictureDialog &OpenPictureDialog1();

  signals:
    // A click on the picture: the viewer is to show the picture at path.
    void pictureRequested(const QString &path);

  private slots:
    void prevClick();
    void nextClick();
    void neuClick();
    void loeschenClick();
    void speichernClick();
    void abbrechenClick();
    void pic_waehlenClick();
    void bilderautomClick();
    void i_picClick();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The close box asks before it loses edits, as "abbrechen" does.
    void closeEvent(QCloseEvent *event) override;

  private:
    void describeForScreenReaders();
    void bildordnererstellen();
    void posload();
    void possave();
    void showPosition();
    wortrec &currentEntry();
    // The shown entry's picture.
    std::string currentPicturePath() const;
    // True when nothing is unsaved, or the user chose to discard it.
    bool mayDiscard();

    Ui::DictionaryEditor *ui;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    dic::Dictionary m_daten; // the copy edited
    dic::Location m_location;
    SaveFunction m_save;
    std::int32_t m_pos = 0; // the entry shown
    PictureDialog *m_pictureDialog = nullptr;
    editor::SavedDictionary m_saved; // as loaded when the editor opened
};
