/*
 * Reads and writes the desktop settings as an ini text with the sections [window], [keys] and
 * [pad]. loadSettings reads a bounded amount and parseSettings starts from the defaults, passing
 * each "name = value" line to applyLine, which changes a setting or returns the reason it could
 * not. Such a reason becomes a warning and reading goes on, so one bad line does not cost the
 * others. formatSettings writes the same layout back, and saveSettings puts it on disk through
 * AtomicFile. A new setting needs a branch in applyLine and a line in formatSettings.
 */
#include "desktop/Settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace desktop {

using host::Action;
using host::actionFromName;
using host::kActions;
using host::padButtonFromName;
using host::padButtonName;
using host::sdlKeyFromName;
using host::sdlKeyName;

namespace {

constexpr size_t kMaxSettingsBytes = 64 * 1024;

std::string trim(const std::string& s) {
    // The carriage return is stripped as well, so a file with CRLF line ends reads the same.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> names;
    std::stringstream in(value);
    // An empty value gives no names and "A," gives one, but "A,,B" gives three with an empty one
    // in the middle, which then goes to the lookup.
    for (std::string name; std::getline(in, name, ',');) names.push_back(trim(name));
    return names;
}

bool parseFlag(const std::string& v, bool& out) {
    if (v != "0" && v != "1") return false;
    out = v == "1";
    return true;
}

bool parseInt(const std::string& v, int& out) {
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Checking `end` refuses trailing characters: "12px" stops after 12. from_chars also refuses a
    // leading blank or '+', and reports a number too large for int.
    return ec == std::errc() && end == v.data() + v.size();
}

// "WxH" within the sizes a window can have.
bool parseSize(const std::string& v, int& w, int& h) {
    // Splits at the first 'x', so "1x2x3" fails because "2x3" is not a whole number.
    const size_t x = v.find('x');
    if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h))
        return false;
    return isWindowSize(w, h);
}

// All or nothing: `out` is replaced only when the list has at least one name and the lookup knows
// each of them, so one bad name leaves the whole earlier binding in place.
template <typename T, typename Lookup>
bool parseBinding(const std::string& value, Lookup lookup, std::vector<T>& out) {
    std::vector<T> found;
    for (const std::string& name : splitList(value)) {
        auto item = lookup(name);
        if (!item) return false;
        found.push_back(*item);
    }
    if (found.empty()) return false;
    out = std::move(found);
    return true;
}

// Why a line cannot be used, or "" when it was taken.
std::string applyLine(DesktopSettings& s, const std::string& section, const std::string& name,
                      const std::string& value) {
    if (section == "window") {
        if (name == "fullscreen") return parseFlag(value, s.fullscreen) ? "" : "takes 0 or 1";
        if (name == "smooth") return parseFlag(value, s.smooth) ? "" : "takes 0 or 1";
        if (name == "size") {
            // Parsed into locals because parseSize may fill `w` before it finds the height bad, as
            // in "800xabc"; the settings change only as a valid pair.
            int w = 0, h = 0;
            if (!parseSize(value, w, h)) return "takes a size such as 1280x720";
            s.windowWidth = w;
            s.windowHeight = h;
            return "";
        }
        return "unknown setting '" + name + "'";
    }
    if (section == "keys" || section == "pad") {
        auto action = actionFromName(name);
        if (!action) return "unknown action '" + name + "'";
        // The action's enum value is its index in the binding arrays, and formatSettings indexes
        // them the same way.
        const size_t i = static_cast<size_t>(*action);
        const bool ok = section == "keys"
                            ? parseBinding(value, sdlKeyFromName, s.bindings.keys[i])
                            : parseBinding(value, padButtonFromName, s.bindings.buttons[i]);
        return ok ? ""
                  : "unknown " + std::string(section == "keys" ? "key" : "button") + " in '" +
                        value + "'";
    }
    // Reached by lines before the first header and by lines under a section with another name; the
    // header itself draws no warning.
    return "outside the [window], [keys] and [pad] sections";
}

}  // namespace

// The limits are inclusive: 320x180 is the smallest size taken and 16384x16384 the largest.
bool isWindowSize(int w, int h) {
    return w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

// When this returns false, `w` and `h` may already hold numbers from the text, so use them only on
// true.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    return parseSize(text, w, h);
}

std::string settingsPath() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset, and with neither variable the path is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = ".";
    return (base / "brindleway" / "settings.ini").string();
}

DesktopSettings parseSettings(const std::string& text, const std::string& source) {
    // Starts from the defaults, so a setting the text does not mention keeps its default. When a
    // name appears twice, the last usable line wins.
    DesktopSettings s;
    std::stringstream in(text);
    std::string section;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // A '#' starts a comment anywhere in the line, so no value can contain one. Without a '#',
        // find gives npos and substr keeps the whole line.
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::string problem;
        // A header without its ']' is reported and the previous section stays in force for the
        // lines after it.
        if (line.front() == '[') {
            if (line.back() == ']')
                section = trim(line.substr(1, line.size() - 2));
            else
                problem = "a section name needs its closing ']'";
        } else if (const size_t eq = line.find('='); eq == std::string::npos) {
            problem = "expected 'name = value'";
        } else {
            // Only the first '=' separates, so a value may contain another.
            problem = applyLine(s, section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
        }
        if (!problem.empty())
            eng::logWarning("settings", source + ": line " + std::to_string(number) + ": " +
                                            problem + "; the default is kept");
    }
    return s;
}

std::string formatSettings(const DesktopSettings& s) {
    std::ostringstream out;
    out << "# Brindleway's desktop settings. Keys use SDL's key names, pad buttons SDL's\n"
        << "# game-controller names; several are separated by commas.\n"
        << "[window]\nfullscreen = " << (s.fullscreen ? 1 : 0) << "\nsize = " << s.windowWidth
        << 'x' << s.windowHeight << "\nsmooth = " << (s.smooth ? 1 : 0) << "\n";
    auto list = [&out](const auto& items, auto name) {
        // The separator comes before each item but the first, giving "A, B", which splitList takes
        // apart and trims again.
        for (size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << name(items[i]);
        out << '\n';
    };
    out << "\n[keys]\n";
    // Walking kActions rather than the arrays pairs each binding with the name applyLine looks up.
    for (Action a : kActions) {
        out << actionName(a) << " = ";
        list(s.bindings.keys[static_cast<size_t>(a)], sdlKeyName);
    }
    out << "\n[pad]\n";
    for (Action a : kActions) {
        out << actionName(a) << " = ";
        list(s.bindings.buttons[static_cast<size_t>(a)], padButtonName);
    }
    return out.str();
}

DesktopSettings loadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, as before the first save, gives the defaults without a
    // warning.
    if (!in) return {};
    // One byte more than the limit, so an oversized file shows itself: 65536 bytes are accepted,
    // while a read of 65537 is refused without reading the rest.
    std::string text(kMaxSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early and sets the stream's fail state, which
    // is expected here; gcount tells how much arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) {
        eng::logWarning("settings", path + ": larger than 64 KiB; the defaults are used");
        return {};
    }
    return parseSettings(text, path);
}

bool saveSettings(const std::string& path, const DesktopSettings& settings) {
    std::error_code ec;
    // The error_code overload does not throw, and `ec` is left unread: without the directory the
    // write below fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string text = formatSettings(settings);
    std::string error;
    if (eng::AtomicFile::write(path, text.data(), text.size(), &error)) return true;
    eng::logWarning("settings", "cannot save " + path + ": " + error);
    return false;
}

}  // namespace desktop
