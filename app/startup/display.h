#pragma once

#include <cstdlib>
#include <string_view>

// The window needs a display: an X11 or Wayland session, or a platform plugin chosen by hand
// that needs no display server (offscreen, a frame buffer, VNC). A plugin list such as
// "wayland;xcb" is usable when any of its plugins is.
inline bool HasDisplay() {
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    std::string_view plugins = chosen != nullptr ? chosen : "";
    if (plugins.empty())
        return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    while (!plugins.empty()) {
        const std::size_t end = plugins.find(';');
        const std::string_view plugin = plugins.substr(0, end);
        if (plugin.starts_with("xcb")       ? isSet("DISPLAY")
            : plugin.starts_with("wayland") ? isSet("WAYLAND_DISPLAY")
                                            : !plugin.empty())
            return true;
        plugins = end == std::string_view::npos ? std::string_view() : plugins.substr(end + 1);
    }
    return false;
}

inline constexpr const char* kNoDisplayMessage =
    "qalt57: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
