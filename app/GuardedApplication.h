#pragma once

#include <QApplication>

#include <functional>

namespace platform {

// Runs one delivery of an event. A failure that escapes it ends the command
// that was running with the error box showing the failure's description; the
// program goes on. Returns what the delivery returned, false after a failure.
bool deliverGuarded(const std::function<bool()> &delivery);

// The application object of the program: every event goes through
// deliverGuarded, so no failure of an event handler ends the program.
class Application : public QApplication
{
    Q_OBJECT

  public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
