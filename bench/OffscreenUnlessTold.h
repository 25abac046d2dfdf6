#pragma once

#include <QtGlobal>

// Windows measured without a screen, unless the caller names a platform.
inline void offscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
