#include "Merkulon.h"

Merkulon::Merkulon(std::string programFolder, Dialogs &dialogs)
    : m_settings(programFolder),
      m_mainWindow(m_daten, m_pictures, dialogs, m_settings, m_speech, std::move(programFolder))
{
}
