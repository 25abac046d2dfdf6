#include "Unit1.h"
#include "Unit3.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Mainform = new TMainform;
    picview = new Tpicview(Mainform);
    Mainform->show();
    const int result = app.exec();
    delete Mainform;
    return result;
}
