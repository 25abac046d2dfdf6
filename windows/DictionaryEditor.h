#pragma once

#include "EditorRules.h"

#include <QDialog>

#include <string>

struct Datenrec;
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

// The dictionary editor: shows the loaded dictionary one entry at a time,
// steps through it, appends and empties entries, assigns pictures, edits the
// two language labels and saves. It works on the state record directly: pos
// is the shown entry, posload and possave copy between the window and the
// entry. Its picture opens in the viewer of the window that owns it, through
// pictureRequested.
class DictionaryEditor : public QDialog
{
    Q_OBJECT

  public:
    DictionaryEditor(Datenrec &daten, pictures::PictureLoader &pictures, Dialogs &dialogs,
                     std::string programFolder, QWidget *parent = nullptr);
    ~DictionaryEditor() override;

    // Opens the editor modally on the loaded dictionary; does nothing when
    // the main window's dictionary choice is empty. Returns when it closes:
    // true when it closed by saving.
    bool anzeigen(const QString &dicChoice);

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
    // True when nothing is unsaved, or the user chose to discard it.
    bool mayDiscard();

    Ui::DictionaryEditor *ui;
    Datenrec &m_daten;
    pictures::PictureLoader &m_pictures;
    Dialogs &m_dialogs;
    std::string m_programFolder;
    PictureDialog *m_pictureDialog = nullptr;
    editor::SavedDictionary m_saved; // as loaded when the editor opened
};
