#pragma once

#include "Message.h"

#include <QString>
#include <QStringList>

#include <optional>

class ImageControl;
class QDialog;
class QWidget;
struct FittedPicture;

// Every modal thing the windows open goes through here: the three kinds of
// message box, the error box, the text prompt, the file dialog and the
// showing of a modal window. The program object makes one and hands it to every window; tests
// hand in their own, which answers them directly.
class Dialogs
{
  public:
    virtual ~Dialogs() = default;

    // Title "Warnung", button "OK".
    virtual void warning(QWidget *parent, const QString &text);
    // Title "Information", button "OK".
    virtual void information(QWidget *parent, const QString &text);
    // Title "Bestätigung", buttons "&Ja" and "&Nein"; true only for Ja.
    virtual bool confirm(QWidget *parent, const QString &text);
    // Title "Bestätigung", buttons `yes` and `no`; Enter and Escape answer
    // `no`, so that nothing is lost by a key pressed in passing; true only for
    // `yes`.
    virtual bool ask(QWidget *parent, const QString &text, const QString &yes, const QString &no);
    // The box that ends a command whose failure nobody caught.
    virtual void error(QWidget *parent, const QString &text);
    // A one-line text prompt with "OK" and "Abbrechen"; nullopt when cancelled.
    virtual std::optional<QString> prompt(QWidget *parent, const QString &title, const QString &label,
                                          const QString &preset, int maxLength);
    // A file dialog in German for opening an existing file, with the given
    // name filters ("Text (*.txt *.tsv)"), the first one chosen; the file's
    // path, or nullopt when cancelled.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &title,
                                            const QStringList &filters);
    // Where a file is to be saved, and in which of the formats offered.
    struct SaveChoice
    {
        QString path;
        int filter = 0; // the index of the name filter chosen

        bool operator==(const SaveChoice &) const = default;
    };
    // A file dialog in German for saving a file, proposing the path
    // `proposed`, with the given name filters ("Tabelle, CSV (*.csv)"), the
    // first one chosen. A name without an ending gets that of the filter
    // chosen, before the dialog asks whether to replace a file of that name;
    // nullopt when cancelled.
    virtual std::optional<SaveChoice> saveFile(QWidget *parent, const QString &title, const QString &proposed,
                                               const QStringList &filters);
    // Shows a window modally and returns its result when it has been closed.
    virtual int execModal(QDialog &window);

    // Shows the core's messages in order, each as its kind's box.
    void showMessages(QWidget *parent, const Messages &messages);
    // Shows the warning of a picture fit2image could not show in `image`,
    // over the window that shows it; true when the picture is shown.
    bool pictureShown(const ImageControl &image, const FittedPicture &fitted);
};

// Messages keep the program's "\n\r" line breaks; on screen each is one
// break, and a line too long for any box is cut.
QString displayText(const QString &text);
