#include "Merkulon.h"

Merkulon::Merkulon(std::string programFolder, Dialogs &dialogs)
    : m_session(programFolder, journal::systemClock()), m_settings(programFolder),
      m_mainWindow(m_session, m_pictures, dialogs, m_speech, m_settings.options())
{
    QObject::connect(&m_mainWindow, &MainWindow::optionsChanged,
                     [this](const Options &options) { m_settings.setOptions(options); });
}
