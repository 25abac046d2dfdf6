#include "Merkulon.h"

Merkulon::Merkulon(std::string programFolder, Dialogs &dialogs)
    : m_settings(programFolder),
      m_mainWindow(m_daten, m_pictures, dialogs, m_settings.options(), m_speech, std::move(programFolder))
{
    QObject::connect(&m_mainWindow, &MainWindow::optionsChanged,
                     [this](const Options &options) { m_settings.setOptions(options); });
}
