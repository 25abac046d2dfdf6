#include "QtGermanTexts.h"
#include "StartUpWarmUp.h"
#include "UncaughtFailures.h"
#include "Unit1.h"

// The program: the four windows, created in this order and alive for the
// whole run, and the event loop until the main window closes. The program
// folder is the folder of this executable.
int main(int argc, char **argv)
{
    const platform::StartUpWarmUp warmUp; // beside connecting to the display
    platform::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/merkulon-128.png"))); // the menu entry's icon
    const platform::QtGermanTexts qtGermanTexts;
    createWindows();
    const int result = app.exec();
    delete Mainform; // the other three go with it
    return result;
}
