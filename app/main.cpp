#include "Dialogs.h"
#include "GuardedApplication.h"
#include "Merkulon.h"
#include "ProgramFolder.h"
#include "QtGermanTexts.h"

#include <QIcon>

// The program: the Qt application, the program folder, the program object
// with its main window, and the event loop until the main window closes.
int main(int argc, char **argv)
{
    Dialogs dialogs;
    GuardedApplication app(argc, argv, dialogs);
    // Whatever the name it was started by (the Debian package's link is
    // "merkulon"): screen readers and window lists call it by this one.
    app.setApplicationName(QStringLiteral("Merkulon"));
    app.setWindowIcon(QIcon(QStringLiteral(":/merkulon-128.png"))); // the menu entry's icon
    const QtGermanTexts qtGermanTexts;
    const StartFolder folder = setUpProgramFolder(runningProgram());
    Merkulon merkulon(folder.path, dialogs);
    merkulon.mainWindow().show();
    warnOnceShown(merkulon.mainWindow(), dialogs, folder.warnings);
    return app.exec();
}
