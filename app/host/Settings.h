#pragma once

#include <string>

#include "host/Bindings.h"

namespace host {

// The settings of the desktop and browser editions, kept apart from the game's saved record:
// the key and gamepad bindings and how the window is shown (the browser keeps the bindings;
// its page sizes the picture).
struct Settings {
    Bindings bindings = Bindings::defaults();
    bool fullscreen = false;
    int windowWidth = 854;
    int windowHeight = 480;
    bool smooth = true;  // scale by any factor, filling the window, instead of whole multiples

    bool operator==(const Settings&) const = default;
};

// Window sizes the settings and the command line accept: 320 x 180 up to 16384 x 16384.
bool isWindowSize(int w, int h);
// "WxH" as a window size.
bool parseWindowSize(const std::string& text, int& w, int& h);

// $XDG_CONFIG_HOME/brindleway/settings.ini, or ~/.config/brindleway/settings.ini.
std::string settingsPath();

// The settings in `text` ("[window]", "[keys]" and "[pad]" sections of "name = value" lines).
// Every line that cannot be used is logged with its line number and leaves that setting at
// its default: unknown names, reserved keys and buttons, and the later of two lines that bind
// one key or button to two actions. `source` names the file in those lines. '#' starts a
// comment at the start of a line or after whitespace, but not as the first name of a value.
Settings parseSettings(const std::string& text, const std::string& source);
std::string formatSettings(const Settings& settings);

struct LoadedSettings {
    Settings settings;
    // False when a file is there but cannot be used (unreadable, over 64 KiB, a FIFO or other
    // non-regular file): it is logged, the defaults are played with and the file is never
    // written over, so the player's bindings in it are not lost.
    bool savable = true;
};

// Only a regular file is read, and opening it never blocks. A missing file gives the defaults.
LoadedSettings loadSettings(const std::string& path);
// Replaces the file atomically (creating its folder); a link is followed and its target
// replaced. False with one log line on failure.
bool saveSettings(const std::string& path, const Settings& settings);

}  // namespace host
