#include <QApplication>
#include <QWidget>

// One empty window of the main window's size: the least a Qt Widgets
// program does to put a window on the screen.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_qt"));
    window.resize(792, 394);
    window.show();
    return app.exec();
}
