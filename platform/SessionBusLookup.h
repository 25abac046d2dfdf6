#pragma once

#include <string>

namespace platform {

// What D-Bus goes by to find the session bus when the program starts.
struct BusSurroundings
{
    const char *address = nullptr;       // DBUS_SESSION_BUS_ADDRESS, null when unset
    const char *runtimeFolder = nullptr; // XDG_RUNTIME_DIR, null when unset
    const char *searchPath = nullptr;    // PATH, null when unset
    std::string launcherFolder;          // where D-Bus looks for dbus-launch first
};

// Whether D-Bus could find or start a session bus from there: through the
// address it is given, the user's bus socket, or dbus-launch, which looks for
// a bus on the X display and starts one where there is none.
bool sessionBusWithinReach(const BusSurroundings &around);

// Where no session bus is within reach, tells D-Bus so before anything asks
// for one. Otherwise D-Bus forks a child to run dbus-launch, which is not
// there, and the main thread pays for the fork with every page it writes
// afterwards: milliseconds on the window's way to the screen.
// Changes the environment: call it while the program has only one thread.
void skipHopelessBusLaunch();

} // namespace platform
