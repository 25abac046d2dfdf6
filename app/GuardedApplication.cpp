#include "GuardedApplication.h"

#include "Dialogs.h"

#include <exception>

namespace {

QWidget *activeWindowForError()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

bool deliverGuarded(const std::function<bool()> &delivery, Dialogs &dialogs)
{
    QString description;
    try {
        return delivery();
    } catch (const std::exception &failure) {
        description = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        description = QStringLiteral("Unbekannter Fehler");
    }
    dialogs.error(activeWindowForError(), description);
    return false;
}

GuardedApplication::GuardedApplication(int &argc, char **argv, Dialogs &dialogs)
    : QApplication(argc, argv), m_dialogs(dialogs)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, m_dialogs);
}
