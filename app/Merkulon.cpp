#include "Merkulon.h"

Merkulon::Merkulon(std::string programFolder, Dialogs &dialogs)
    : m_mainWindow(m_daten, m_pictures, dialogs, std::move(programFolder))
{
}
