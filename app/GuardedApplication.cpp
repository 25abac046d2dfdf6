#include "UncaughtFailures.h"

#include "Dialogs.h"

#include <exception>

namespace platform {

namespace {

QWidget *activeWindowForError()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

bool deliverGuarded(const std::function<bool()> &delivery)
{
    QString description;
    try {
        return delivery();
    } catch (const std::exception &failure) {
        description = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        description = QStringLiteral("Unbekannter Fehler");
    }
    dialogs().error(activeWindowForError(), description);
    return false;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace platform
