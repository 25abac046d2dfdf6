#pragma once

#include "MainWindowFixture.h"

#include "ImageControl.h"
#include "PictureDialog.h"
#include "QtPrint.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>

// The program's windows with the editor driven from inside its modal run:
// each open() queues the steps that a user takes while the editor is shown.
class EditorTest : public MainWindowTest
{
  protected:
    using Steps = std::function<void(DictionaryEditor &)>;

    // Picks the dictionary and presses "editieren"; the steps run while the
    // editor is shown. Afterwards the main window has loaded the file again.
    void edit(const QString &name, Steps steps)
    {
        choose(name);
        queue(std::move(steps));
        click("editieren");
    }

    // Queues the steps for the next modal window, which must be the editor.
    void queue(Steps steps)
    {
        dialogs.modalHandlers.push_back([this, steps = std::move(steps)](QDialog &window) {
            auto *editor = qobject_cast<DictionaryEditor *>(&window);
            EXPECT_EQ(editor, &mainWindow->dictionaryEditor());
            if (editor != nullptr) {
                ++editorRuns;
                steps(*editor);
            }
            return int(window.result());
        });
    }

    // Queues the choice of a file in the picture dialog; an empty path cancels.
    void choosePicture(const QString &path)
    {
        dialogs.modalHandlers.push_front([path](QDialog &window) {
            auto *dialog = qobject_cast<PictureDialog *>(&window);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr || path.isEmpty())
                return int(QDialog::Rejected);
            enterFileName(*dialog, path);
            return int(QDialog::Accepted);
        });
    }

    // Types a full path into the dialog's file name field, as a user may.
    static void enterFileName(QFileDialog &dialog, const QString &path)
    {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
    }

    template <typename T> static T *in(const DictionaryEditor &editor, const char *name)
    {
        auto *w = editor.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit *field(const DictionaryEditor &editor, const char *name)
    {
        return in<QLineEdit>(editor, name);
    }
    static QString fieldText(const DictionaryEditor &editor, const char *name)
    {
        return field(editor, name)->text();
    }
    static void press(const DictionaryEditor &editor, const char *button)
    {
        QTest::mouseClick(in<QPushButton>(editor, button), Qt::LeftButton);
    }
    // Replaces a field's text as a user does: select all, type.
    static void type(const DictionaryEditor &editor, const char *name, const QString &text)
    {
        QLineEdit *f = field(editor, name);
        f->selectAll();
        f->del();
        // Key clicks know ASCII only; other characters arrive as typed text.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(f, c.toLatin1());
            else
                f->insert(QString(c));
        }
    }
    static QString position(const DictionaryEditor &editor) { return in<QLabel>(editor, "poslabel")->text(); }
    static const ImageControl &picture(const DictionaryEditor &editor)
    {
        return *in<ImageControl>(editor, "i_pic");
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A small picture in the format its extension names (JPEG for ".jpg").
    void writePicture(const QString &name, QSize size = QSize(20, 10)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString target = path(name);
        QDir().mkpath(QFileInfo(target).path());
        const QString suffix = QFileInfo(name).suffix().toLower();
        const QByteArray format =
            suffix == QStringLiteral("jpg") ? QByteArrayLiteral("JPG") : suffix.toLatin1();
        ASSERT_TRUE(image.save(target, format.constData())) << name.toStdString();
    }

    int editorRuns = 0;
};
