#pragma once

#include <QApplication>

#include <functional>

class Dialogs;

// Runs one delivery of an event. A failure that escapes it ends the command
// that was running with the error box showing the failure's description; the
// program goes on. Returns what the delivery returned, false after a failure.
bool deliverGuarded(const std::function<bool()> &delivery, Dialogs &dialogs);

// The Qt application of the program: every event goes through
// deliverGuarded, so no failure of an event handler ends the program.
class GuardedApplication : public QApplication
{
    Q_OBJECT

  public:
    GuardedApplication(int &argc, char **argv, Dialogs &dialogs);

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    Dialogs &m_dialogs;
};
