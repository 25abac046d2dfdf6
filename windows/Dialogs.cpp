#include "Dialogs.h"

#include "PictureBox.h"
#include "QtStrings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {

// A box opens centred over the window it belongs to. A window still being
// prepared is not on the screen yet (the editor creates its picture folder
// before it opens), so its box opens over the shown window it comes from.
QWidget *shownOwner(QWidget *parent)
{
    for (QWidget *window = parent != nullptr ? parent->window() : nullptr; window != nullptr;
         window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
        if (window->isVisible())
            return window;
    }
    return parent;
}

// Runs a file dialog as Qt's own, whose texts are German, where the
// desktop's could be in any language; the file chosen, if any.
std::optional<QString> chosenFile(QFileDialog &dialog, const QString &lookIn, const QString &accept)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::LookIn, lookIn);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    const int result = dialog.exec();
    // A name typed and confirmed with Enter leaves the completion list open.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); name && name->completer())
        name->completer()->popup()->hide();
    const QStringList files = dialog.selectedFiles();
    if (result != QDialog::Accepted || files.isEmpty())
        return std::nullopt;
    return files.constFirst();
}

void messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, displayText(text), QMessageBox::NoButton, shownOwner(parent));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// "Tabelle, CSV (*.csv)" gives "csv".
QString endingOf(const QString &filter)
{
    const qsizetype start = filter.lastIndexOf(QStringLiteral("(*."));
    const qsizetype end = filter.indexOf(QLatin1Char(')'), start);
    if (start < 0 || end < 0)
        return {};
    QString ending = filter.mid(start + 3, end - start - 3);
    return ending.section(QLatin1Char(' '), 0, 0);
}

} // namespace

void Dialogs::warning(QWidget *parent, const QString &text)
{
    messageBox(parent, QMessageBox::Warning, QStringLiteral("Warnung"), text);
}

void Dialogs::information(QWidget *parent, const QString &text)
{
    messageBox(parent, QMessageBox::Information, QStringLiteral("Information"), text);
}

bool Dialogs::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), displayText(text),
                    QMessageBox::NoButton, shownOwner(parent));
    QPushButton *ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

bool Dialogs::ask(QWidget *parent, const QString &text, const QString &yes, const QString &no)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), displayText(text),
                    QMessageBox::NoButton, shownOwner(parent));
    QPushButton *yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton *noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    // As the original: the program's name as title, a stop icon, "OK".
    messageBox(parent, QMessageBox::Critical, QStringLiteral("Merkulon"), text);
}

std::optional<QString> Dialogs::prompt(QWidget *parent, const QString &title, const QString &label,
                                       const QString &preset, int maxLength)
{
    QInputDialog dialog(shownOwner(parent));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(preset);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(maxLength);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> Dialogs::openFile(QWidget *parent, const QString &title, const QStringList &filters)
{
    QFileDialog dialog(shownOwner(parent), title, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return chosenFile(dialog, QStringLiteral("Suchen in:"), QStringLiteral("Ö&ffnen"));
}

std::optional<Dialogs::SaveChoice> Dialogs::saveFile(QWidget *parent, const QString &title,
                                                     const QString &proposed, const QStringList &filters)
{
    const QFileInfo place(proposed);
    QFileDialog dialog(shownOwner(parent), title, place.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(place.fileName());
    // The dialog adds the ending itself, so that its question whether to
    // replace a file asks about the file that will be written.
    dialog.setDefaultSuffix(endingOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(endingOf(filter)); });
    const std::optional<QString> file =
        chosenFile(dialog, QStringLiteral("Speichern in:"), QStringLiteral("&Speichern"));
    if (!file)
        return std::nullopt;
    return SaveChoice{*file, static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

int Dialogs::execModal(QDialog &window)
{
    return window.exec();
}

QString displayText(const QString &text)
{
    // A message box lays out its whole text, and a path built from a field
    // of a dictionary has no length limit: a line of megabytes would freeze
    // the program. No box is wide enough to show more than this of a line.
    constexpr qsizetype kLongestShownLine = 1000;
    QStringList lines = text.split(QStringLiteral("\n\r"));
    for (QString &line : lines) {
        if (line.size() > kLongestShownLine)
            line = line.left(kLongestShownLine) + QChar(0x2026); // …
    }
    return lines.join(QLatin1Char('\n'));
}

void Dialogs::showMessages(QWidget *parent, const Messages &messages)
{
    for (const Message &m : messages) {
        if (m.kind == MessageKind::Information)
            information(parent, toQString(m.text));
        else
            warning(parent, toQString(m.text));
    }
}

bool Dialogs::pictureShown(const ImageControl &image, const FittedPicture &fitted)
{
    if (!fitted.warning.isEmpty())
        warning(warningParent(image), fitted.warning);
    return fitted.shown;
}
