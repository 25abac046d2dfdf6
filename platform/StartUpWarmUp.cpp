#include "StartUpWarmUp.h"

#include <QDBusConnection>
#include <QThread>
#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

// Both may be set up from any thread; whatever is not ready when Qt asks for
// it, Qt waits for or does itself. One thread for both keeps the second
// processor free for the display server. Where there is no session bus,
// D-Bus may fork to run dbus-launch while the main thread works: glibc keeps
// malloc usable in the child, AddressSanitizer as Debian ships it does not,
// so the sanitized program is only run with a session bus, as on a desktop.
StartUpWarmUp::StartUpWarmUp()
{
    // Qt takes the first thread that uses it for the main thread, and the
    // bus connection below uses it.
    QThread::currentThread();
    try {
        m_thread = std::thread([] {
            QDBusConnection::sessionBus();
            FcInit();
        });
    } catch (const std::system_error &) {
        // No thread: Qt does both when it needs them.
    }
}

StartUpWarmUp::~StartUpWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
