#pragma once

#include <cstdlib>

// The window needs a display: an X11 or Wayland session, or a platform plugin chosen by hand.
inline bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

inline constexpr const char* kNoDisplayMessage =
    "qalt57: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
