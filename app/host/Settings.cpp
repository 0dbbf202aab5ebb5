/*
 * Reads and writes the settings file as INI-like text. loadSettings() hands a readable file to
 * parseSettings(), which sends each name and value through applyLine() into a Settings that starts
 * out with the defaults, so a refused line changes nothing. BindingLines travels alongside and
 * remembers which line set which action, and refuseSharedBindings() uses it once all lines are in.
 * formatSettings() writes the same layout the parser reads, and saveSettings() puts that text on
 * disk.
 */
#include "host/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/FloatText.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace host {

namespace {

constexpr size_t kMaxSettingsBytes = 64 * 1024;

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> names;
    std::stringstream in(value);
    // An empty value gives no names and a trailing comma adds none, but "a,,b" gives an empty name
    // in the middle for the lookup to judge.
    for (std::string name; std::getline(in, name, ',');) names.push_back(trim(name));
    return names;
}

bool parseFlag(const std::string& v, bool& out) {
    // Anything but the two exact texts leaves out as it was, which is how a bad line keeps the
    // default.
    if (v != "0" && v != "1") return false;
    out = v == "1";
    return true;
}

// "WxH" within the sizes a window can have.
bool parseSize(const std::string& v, int& w, int& h) {
    const size_t x = v.find('x');
    // w may be written before the height turns out to be bad, so callers must use the two only
    // when the result is true; applyLine() parses into locals first.
    if (x == std::string::npos || !eng::readWhole(std::string_view(v).substr(0, x), w) ||
        !eng::readWhole(std::string_view(v).substr(x + 1), h))
        return false;
    return isWindowSize(w, h);
}

// Which line of the file set each action's keys and buttons (0: the default), so that of two
// lines binding one key the later is refused.
struct BindingLines {
    std::array<int, kActions.size()> keys{};
    std::array<int, kActions.size()> buttons{};
};

template <typename T, typename Lookup>
std::string parseBinding(const std::string& value, Lookup lookup, bool (*reserved)(T),
                         std::string (*name)(T), std::vector<T>& out) {
    // Names collect in found and move to out only when the whole list has passed, so one bad or
    // reserved name refuses the line and the earlier binding stays.
    std::vector<T> found;
    for (const std::string& item : splitList(value)) {
        auto bound = lookup(item);
        if (!bound) return "unknown name '" + item + "' in '" + value + "'";
        if (reserved(*bound)) return name(*bound) + " moves through the menus";
        found.push_back(*bound);
    }
    if (found.empty()) return "no key or button given";
    out = std::move(found);
    return "";
}

// Why a line cannot be used, or "" when it was taken.
std::string applyLine(Settings& s, BindingLines& lines, int number, const std::string& section,
                      const std::string& name, const std::string& value) {
    if (section == "window") {
        if (name == "fullscreen") return parseFlag(value, s.fullscreen) ? "" : "takes 0 or 1";
        if (name == "smooth") return parseFlag(value, s.smooth) ? "" : "takes 0 or 1";
        if (name == "size") {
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
        const size_t i = static_cast<size_t>(*action);
        const bool keys = section == "keys";
        std::string problem = keys ? parseBinding(value, sdlKeyFromName, isReservedKey, sdlKeyName,
                                                  s.bindings.keys[i])
                                   : parseBinding(value, padButtonFromName, isReservedButton,
                                                  padButtonName, s.bindings.buttons[i]);
        // Recorded only for a line that was taken; a refused one leaves the number of the line
        // that set the current binding, or 0.
        if (problem.empty()) (keys ? lines.keys : lines.buttons)[i] = number;
        return problem;
    }
    return "outside the [window], [keys] and [pad] sections";
}

void warn(const std::string& source, int number, const std::string& problem) {
    eng::logWarning("settings", source + ": line " + std::to_string(number) + ": " + problem +
                                    "; the default is kept");
}

// One key or button for two actions would leave one of them without it (the first match
// wins): the later of the two lines is refused and its action keeps its default. Refusing one
// may bring back a default another line took, so this repeats until nothing is shared.
template <typename T, size_t N>
void refuseSharedBindings(std::array<std::vector<T>, N>& table,
                          const std::array<std::vector<T>, N>& defaults, std::array<int, N>& lines,
                          std::string (*name)(T), const std::string& source) {
    for (bool shared = true; shared;) {
        shared = false;
        for (size_t a = 0; a < N && !shared; ++a)
            for (size_t b = a + 1; b < N && !shared; ++b) {
                if (!lines[a] && !lines[b]) continue;
                for (const T& value : table[a]) {
                    if (std::find(table[b].begin(), table[b].end(), value) == table[b].end())
                        continue;
                    const size_t later = lines[a] > lines[b] ? a : b;
                    const size_t other = later == a ? b : a;
                    warn(source, lines[later],
                         name(value) + " is bound to " + actionName(kActions[other]) + " too");
                    table[later] = defaults[later];
                    lines[later] = 0;
                    shared = true;
                    break;
                }
            }
    }
}

// Where a comment starts: '#' at the start of a line or after whitespace, except as the first
// name of a value ("jump = #", "jump = Space, #"), so the '#' key can be bound.
size_t commentStart(const std::string& line) {
    // In "jump = Space # hop" the last character before '#' is 'e', so the comment starts there.
    // In "jump = # # hop" the first '#' follows '=' and is kept, and the second follows that '#'
    // and starts the comment.
    char before = '\0';  // the last character other than whitespace
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))) &&
            before != '=' && before != ',')
            return i;
        if (!std::isspace(c)) before = line[i];
    }
    return std::string::npos;
}

}  // namespace

bool isWindowSize(int w, int h) {
    return w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

bool parseWindowSize(const std::string& text, int& w, int& h) {
    return parseSize(text, w, h);
}

std::string settingsPath() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset, and with neither one the path is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = ".";
    return (base / "brindleway" / "settings.ini").string();
}

Settings parseSettings(const std::string& text, const std::string& source) {
    Settings s;
    std::stringstream in(text);
    std::string section;
    BindingLines lines;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string line = trim(raw.substr(0, commentStart(raw)));
        if (line.empty()) continue;
        std::string problem;
        if (line.front() == '[') {
            // A lone "[" does not end in ']', so a line that passes has at least two characters
            // and size() - 2 cannot wrap.
            if (line.back() == ']')
                section = trim(line.substr(1, line.size() - 2));
            else
                problem = "a section name needs its closing ']'";
        } else if (const size_t eq = line.find('='); eq == std::string::npos) {
            problem = "expected 'name = value'";
        } else {
            // The split is at the first '=', so a value may hold one itself, as in "jump = =".
            problem = applyLine(s, lines, number, section, trim(line.substr(0, eq)),
                                trim(line.substr(eq + 1)));
        }
        if (!problem.empty()) warn(source, number, problem);
    }
    const Bindings defaults = Bindings::defaults();
    // This waits for the last line because a clash can involve an action the file never mentions,
    // or one that a later line sets again. Keys and buttons are checked apart, each with its own
    // line numbers.
    refuseSharedBindings(s.bindings.keys, defaults.keys, lines.keys, sdlKeyName, source);
    refuseSharedBindings(s.bindings.buttons, defaults.buttons, lines.buttons, padButtonName,
                         source);
    return s;
}

std::string formatSettings(const Settings& s) {
    std::ostringstream out;
    // Section and setting names here must stay those applyLine() knows, or the lines of a saved
    // file would be refused on the next load.
    out << "# Brindleway's desktop settings. Keys use SDL's key names, pad buttons SDL's\n"
        << "# game-controller names; several are separated by commas.\n"
        << "[window]\nfullscreen = " << (s.fullscreen ? 1 : 0) << "\nsize = " << s.windowWidth
        << 'x' << s.windowHeight << "\nsmooth = " << (s.smooth ? 1 : 0) << "\n";
    auto list = [&out](const auto& items, auto name) {
        for (size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << name(items[i]);
        out << '\n';
    };
    out << "\n[keys]\n";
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

LoadedSettings loadSettings(const std::string& path) {
    eng::RegularFileRead file = eng::readRegularFile(path, kMaxSettingsBytes);
    switch (file.status) {
        case eng::RegularFileStatus::Missing:
            // savable stays true here, so the first save may create the file.
            return {};
        case eng::RegularFileStatus::Read:
            return {parseSettings(file.bytes, path), true};
        case eng::RegularFileStatus::NotRegular:
        case eng::RegularFileStatus::Unreadable:
        case eng::RegularFileStatus::TooLarge:
            break;
    }
    eng::logWarning("settings", path + ": cannot be used (" + file.error +
                                    "); the defaults are played with and the file is left "
                                    "untouched");
    return {Settings(), false};
}

bool saveSettings(const std::string& path, const Settings& settings) {
    const std::string target = eng::AtomicFile::linkTarget(path);
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the write below fails and its
    // error is logged.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    const std::string text = formatSettings(settings);
    std::string error;
    if (eng::AtomicFile::write(target, text.data(), text.size(), &error)) return true;
    eng::logWarning("settings", "cannot save " + path + ": " + error);
    return false;
}

}  // namespace host
