#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DialogsDisplayText, ShowsEachLineBreakOnceAndCutsOnlyLinesTooLongForAnyBox)
{
    const QString huge(10'000'000, QLatin1Char('x'));
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("Test beendet!"), QStringLiteral("Test beendet!")},
        {"program's line break", QStringLiteral("Fehler!\n\rDatei nicht gefunden"),
         QStringLiteral("Fehler!\nDatei nicht gefunden")},
        {"a line of 1000", QString(1000, QLatin1Char('y')), QString(1000, QLatin1Char('y'))},
        {"a path of 10 MB", QStringLiteral("Datei ") + huge + QStringLiteral("\n\rkann nicht"),
         QStringLiteral("Datei ") + huge.left(994) + QChar(0x2026) + QStringLiteral("\nkann nicht")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.text), c.shown);
    }
}

} // namespace

namespace {

// A question with buttons of its own is titled as every question, and
// neither Escape nor Enter gives the answer that loses something.
TEST(DialogsAsk, IsAQuestionWhoseKeysAnswerTheSecondButton)
{
    struct Case
    {
        const char *name;
        std::function<void(QMessageBox &)> answer;
        bool yes;
    };
    const Case cases[] = {
        {"Escape", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Enter", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"first button", [](QMessageBox &box) { box.buttons().constFirst()->click(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString title, text;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
            c.answer(*box);
        });
        Dialogs dialogs;
        EXPECT_EQ(dialogs.ask(nullptr, QStringLiteral("Verwerfen?"), QStringLiteral("Verwerfen"),
                              QStringLiteral("Abbrechen")),
                  c.yes);
        EXPECT_EQ(title, QStringLiteral("Bestätigung"));
        EXPECT_EQ(text, QStringLiteral("Verwerfen?"));
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Verwerfen")}));
    }
}

// The file dialog of "importieren" is Qt's own, in German, and gives the
// file chosen, or nothing when cancelled.
TEST(DialogsOpenFile, IsQtsGermanDialogAndGivesTheChosenFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("liste.csv"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList filters{QStringLiteral("CSV (*.csv)"), QStringLiteral("Alle Dateien (*)")};

    struct Seen
    {
        QString title;
        QStringList filters;
        QString filter;
        bool ownDialog = false;
        QStringList labels;
    } seen;
    Dialogs dialogs;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = {dialog->windowTitle(),
                dialog->nameFilters(),
                dialog->selectedNameFilter(),
                dialog->testOption(QFileDialog::DontUseNativeDialog),
                {}};
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept, QFileDialog::Reject})
            seen.labels << dialog->labelText(label);
        // The path typed and confirmed, as a user may.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(chosen);
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.openFile(nullptr, QStringLiteral("Wortliste importieren"), filters), chosen);
    EXPECT_EQ(seen.title, QStringLiteral("Wortliste importieren"));
    EXPECT_EQ(seen.filters, filters);
    EXPECT_EQ(seen.filter, filters.constFirst());
    EXPECT_TRUE(seen.ownDialog);
    EXPECT_EQ(seen.labels, (QStringList{QStringLiteral("Suchen in:"), QStringLiteral("Dateiname:"),
                                        QStringLiteral("Dateityp:"), QStringLiteral("Ö&ffnen"),
                                        QStringLiteral("Abbrechen")}));

    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(dialogs.openFile(nullptr, QStringLiteral("Wortliste importieren"), filters), std::nullopt);
}

} // namespace

namespace {

// The save dialog of "exportieren" is Qt's own, in German; it gives the
// file's path with the ending of the filter chosen, and asks before it
// replaces a file, that file being the one with the ending.
TEST(DialogsSaveFile, AddsTheChosenFiltersEndingAndAsksBeforeReplacing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile existing(folder.filePath(QStringLiteral("alt.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QStringList filters{QStringLiteral("Tabelle, CSV (*.csv)"), QStringLiteral("KVTML (*.kvtml)"),
                              QStringLiteral("Anki-Text (*.txt)")};
    Dialogs dialogs;

    // Types the name, picks the filter `downs` below the first and confirms;
    // `replace` answers a question whether to replace a file, after which a
    // dialog still open is cancelled.
    struct Seen
    {
        QString title;
        QString name;
        QStringList labels;
        int questions = 0;
    };
    const auto answer = [](Seen &seen, const QString &name, int downs, bool replace) {
        QTimer::singleShot(0, [&seen, name, downs, replace] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(edit != nullptr && types != nullptr);
            seen.title = dialog->windowTitle();
            seen.name = edit->text();
            for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                     QFileDialog::Accept, QFileDialog::Reject})
                seen.labels << dialog->labelText(label);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            edit->setText(name);
            QTimer::singleShot(0, [&seen, replace] {
                if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    ++seen.questions;
                    question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                }
            });
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
    };

    Seen seen;
    answer(seen, QStringLiteral("liste"), 1, false);
    EXPECT_EQ(dialogs.saveFile(nullptr, QStringLiteral("Wörterbuch exportieren"),
                               folder.filePath(QStringLiteral("drei.csv")), filters),
              (Dialogs::SaveChoice{folder.filePath(QStringLiteral("liste.kvtml")), 1}));
    EXPECT_EQ(seen.title, QStringLiteral("Wörterbuch exportieren"));
    EXPECT_EQ(seen.name, QStringLiteral("drei.csv"));
    EXPECT_EQ(seen.labels, (QStringList{QStringLiteral("Speichern in:"), QStringLiteral("Dateiname:"),
                                        QStringLiteral("Dateityp:"), QStringLiteral("&Speichern"),
                                        QStringLiteral("Abbrechen")}));
    EXPECT_EQ(seen.questions, 0);

    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        Seen asked;
        answer(asked, QStringLiteral("alt"), 2, replace);
        const std::optional<Dialogs::SaveChoice> choice =
            dialogs.saveFile(nullptr, QStringLiteral("Wörterbuch exportieren"),
                             folder.filePath(QStringLiteral("drei.csv")), filters);
        EXPECT_EQ(asked.questions, 1) << "the file with the ending exists";
        EXPECT_EQ(choice,
                  replace ? std::optional(Dialogs::SaveChoice{folder.filePath(QStringLiteral("alt.txt")), 2})
                          : std::nullopt);
    }
}

} // namespace
