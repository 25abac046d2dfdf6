#pragma once

#include <thread>

namespace platform {

// Reads the desktop's font configuration on a thread of its own while the
// program connects to the display. Reading it takes milliseconds, and the
// main window's first input field would otherwise wait for it before the
// window can go to the screen.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
