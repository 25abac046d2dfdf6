#include "QtGermanTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtGermanTexts::QtGermanTexts()
{
    // German whatever the desktop's language: the whole program speaks German.
    m_loaded = m_translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

QtGermanTexts::~QtGermanTexts()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}
