#include "UncaughtFailures.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

// The program: the four windows, created in this order and alive for the
// whole run, and the event loop until the main window closes. The program
// folder is the folder of this executable.
int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    Mainform = new TMainform;
    loesung = new Tloesung(Mainform);
    picview = new Tpicview(Mainform);
    dicedit = new Tdicedit(Mainform);
    Mainform->show();
    const int result = app.exec();
    delete Mainform; // the other three go with it
    return result;
}
