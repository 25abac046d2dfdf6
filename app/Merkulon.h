#pragma once

#include "LearningSession.h"
#include "MainWindow.h"
#include "PictureLoader.h"
#include "Settings.h"
#include "Speech.h"

#include <string>

class Dialogs;

// The program: it owns the learning session, the picture loader, the
// options, the speech service's client and the main window, and hands each
// window what it needs. The main window in turn owns the windows it opens.
// main makes one Merkulon, after the Qt application.
class Merkulon
{
  public:
    Merkulon(std::string programFolder, Dialogs &dialogs);

    MainWindow &mainWindow() { return m_mainWindow; }

  private:
    session::LearningSession m_session;
    pictures::PictureLoader m_pictures;
    Settings m_settings;
    speech::Speech m_speech;
    MainWindow m_mainWindow;
};
