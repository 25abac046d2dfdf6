#pragma once

#include "DictionaryEditor.h"
#include "DictionaryState.h"
#include "LearningSession.h"
#include "MainWindow.h"
#include "PictureLoader.h"
#include "PictureViewer.h"
#include "QtStrings.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "SolutionWindow.h"
#include "Speech.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A small dictionary of three entries, the way the program saves one (with
// plain line feeds, which read the same).
inline const QString kDreiEintraege = QStringLiteral("[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\n\n"
                                                     "Haus\thouse\tGebäude\t\t\n"
                                                     "Baum\ttree\tPflanze\t\t\n"
                                                     "Tür\tdoor\t\t\t\n");

// The main window as the program makes it, on a program folder of the test's
// own, with every modal thing answered by ScriptedDialogs. After start() the
// start timer has run, so the main window is idle with its list filled.
class MainWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Makes and shows the main window, as the program does, with the options
    // read from the folder's Merkulon.ini; made again, it is the program
    // started anew on the same folder.
    void makeWindow()
    {
        mainWindow.reset();
        const std::string programFolder = toUtf8(folder.path()) + "/";
        session = std::make_unique<session::LearningSession>(programFolder, journalClock);
        settings = std::make_unique<Settings>(programFolder);
        speechClient = std::make_unique<speech::Speech>(speechEngine);
        mainWindow =
            std::make_unique<MainWindow>(*session, pictures, dialogs, *speechClient, settings->options());
        // As the program object keeps them.
        QObject::connect(mainWindow.get(), &MainWindow::optionsChanged,
                         [this](const Options &options) { settings->setOptions(options); });
        mainWindow->show();
    }

    // Makes the main window and lets its start-up timer run.
    void start()
    {
        makeWindow();
        auto *timer = mainWindow->findChild<QTimer *>(QStringLiteral("starttimer"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 2000));
        // The speech service answers in its own time; the tests go on once
        // the window knows whether it can read aloud.
        ASSERT_TRUE(QTest::qWaitFor([&] { return speechClient->knowsAvailability(); }, 20000));
    }

    // A dictionary file in Windows-1252 with CR LF line ends.
    void writeFile(const QString &name, const QString &text)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString crlf = text;
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        file.write(crlf.toLatin1());
    }

    // A 40 by 30 bitmap as the picture of the loaded dictionary's entry.
    void writeEntryPicture(int entry)
    {
        ASSERT_TRUE(QDir().mkpath(toQString(session->location().bildpfad)));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(toQString(session->picturePath(entry)), "BMP"));
    }

    // Picks the dictionary in the list as the user does.
    void choose(const QString &name)
    {
        QComboBox &list = mainWindow->dicwahl();
        const int index = list.findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    template <typename T> T *widget(const char *name) const
    {
        auto *w = mainWindow->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString text(const char *label) const { return widget<QLabel>(label)->text(); }

    // Clicks near the left end, where radio buttons and check boxes have
    // their mark whatever the length of their caption.
    void click(const char *name)
    {
        QAbstractButton *button = widget<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    pictures::PictureLoader pictures;
    // The learner's evening the window shows, made with it.
    std::unique_ptr<session::LearningSession> session;
    std::unique_ptr<Settings> settings;
    // The time of recorded answers and the day that decides what is due.
    journal::Clock journalClock = journal::systemClock();
    // The window tests speak only when they name a speech engine ("speechd").
    QString speechEngine;
    std::unique_ptr<speech::Speech> speechClient;
    // Last, so that it goes first: it works on everything above.
    std::unique_ptr<MainWindow> mainWindow;
};
