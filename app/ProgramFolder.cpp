#include "ProgramFolder.h"

#include "DictionaryState.h"
#include "QtStrings.h"

#include <QCoreApplication>

std::string programFolder()
{
    return programFolderOf(toUtf8(QCoreApplication::applicationFilePath()));
}
