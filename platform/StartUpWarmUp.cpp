#include "StartUpWarmUp.h"

#include <QDBusConnection>
#include <QThread>
#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

// Both may be set up from any thread; whatever is not ready when Qt asks for
// it, Qt waits for or does itself. One thread for both keeps the second
// processor free for the display server.
StartUpWarmUp::StartUpWarmUp()
{
    // Qt takes the first thread that uses it for the main thread, and the
    // bus connection below uses it.
    QThread::currentThread();
    try {
        m_thread = std::thread([] {
            FcInit();
            QDBusConnection::sessionBus();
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
