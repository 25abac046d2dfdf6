#pragma once

#include <thread>

namespace platform {

// Does on a thread of its own, while the program connects to the display,
// two slow things that the main window would otherwise wait for before it
// can go to the screen: connecting to the session bus, which Qt's
// accessibility bridge needs as soon as the first control changes state, and
// reading the desktop's font configuration, which the first input field
// needs. Create it first thing in main.
class StartUpWarmUp
{
  public:
    StartUpWarmUp();
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp &) = delete;
    StartUpWarmUp &operator=(const StartUpWarmUp &) = delete;

  private:
    std::thread m_thread;
};

} // namespace platform
