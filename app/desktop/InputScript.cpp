/*
 * Converts input scripts between text and the InputScript structure. The parser takes one line at
 * a time, strips the comment, splits it into words and files the result as a header value, clock
 * change, expectation or input event; the first bad line ends the parse with a numbered message.
 * The three lists are then sorted by frame, which the writer depends on when it merges clock lines
 * among the events. Both directions share the type table and the key and button names, so a change
 * to a name affects reading and writing alike.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "host/Bindings.h"
#include "platform/FloatText.h"

namespace desktop {

using host::padButtonFromName;
using host::padButtonName;

namespace {

// The range test is written as a negated "within" so that NaN, for which every comparison is
// false, is refused too. The value is checked as a double before it is narrowed to float, and out
// is left alone on failure.
bool parseCoordinate(const std::string& word, float& out) {
    double v = 0;
    if (!eng::readWhole(word, v) || !(std::abs(v) <= kMaxScriptCoordinate)) return false;
    out = static_cast<float>(v);
    return true;
}

bool parseTime(const std::string& word, int64_t& out) {
    return eng::readWhole(word, out) && out >= 0 && out <= kMaxScriptTime;
}

// Runs of blanks and tabs count as one separator, and a carriage return at the end of a line is
// dropped as white space, so files with Windows line endings parse the same.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct TypeName {
    const char* name;
    InputEvent::Type type;
};
// Used for reading and writing. A new event type needs an entry here, or the parser refuses its
// word and typeName writes "?". It also needs its own branch in the parser and the writer unless
// its argument is a key name, which is what their final else assumes.
constexpr TypeName kTypes[] = {
    {"tap", InputEvent::Type::Tap},     {"down", InputEvent::Type::Down},
    {"move", InputEvent::Type::Move},   {"up", InputEvent::Type::Up},
    {"key", InputEvent::Type::Key},     {"keydown", InputEvent::Type::KeyDown},
    {"keyup", InputEvent::Type::KeyUp}, {"screenshot", InputEvent::Type::Screenshot},
    {"pad", InputEvent::Type::Pad},     {"paddown", InputEvent::Type::PadDown},
    {"padup", InputEvent::Type::PadUp}, {"press", InputEvent::Type::Press},
};

bool isPadType(InputEvent::Type t) {
    return t == InputEvent::Type::Pad || t == InputEvent::Type::PadDown ||
           t == InputEvent::Type::PadUp;
}

const char* typeName(InputEvent::Type type) {
    for (const auto& t : kTypes)
        if (t.type == type) return t.name;
    return "?";
}

// Parser and writer both ask this, so the types read with an X and a Y are the same ones written
// with them.
bool isPointType(InputEvent::Type t) {
    return t == InputEvent::Type::Tap || t == InputEvent::Type::Down ||
           t == InputEvent::Type::Move || t == InputEvent::Type::Up;
}

}  // namespace

// Names are matched exactly, in lower case. A single letter or digit is not in the table: its
// character code is used directly as the key code, so "a" becomes 97, and keyName relies on the
// same equality to turn it back.
std::optional<eng::KeyCode> keyFromName(const std::string& name) {
    static const std::pair<const char*, eng::KeyCode> named[] = {
        {"escape", eng::KeyCode::Escape}, {"back", eng::KeyCode::Back},
        {"space", eng::KeyCode::Space},   {"up", eng::KeyCode::Up},
        {"down", eng::KeyCode::Down},     {"left", eng::KeyCode::Left},
        {"right", eng::KeyCode::Right},   {"enter", eng::KeyCode::Enter},
        {"tab", eng::KeyCode::Tab},
    };
    for (const auto& [n, code] : named)
        if (name == n) return code;
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<eng::KeyCode>(name[0]);
    return std::nullopt;
}

std::string keyName(eng::KeyCode key) {
    switch (key) {
        case eng::KeyCode::Escape:
            return "escape";
        case eng::KeyCode::Back:
            return "back";
        case eng::KeyCode::Space:
            return "space";
        case eng::KeyCode::Up:
            return "up";
        case eng::KeyCode::Down:
            return "down";
        case eng::KeyCode::Left:
            return "left";
        case eng::KeyCode::Right:
            return "right";
        case eng::KeyCode::Enter:
            return "enter";
        case eng::KeyCode::Tab:
            return "tab";
        default:
            break;
    }
    int code = static_cast<int>(key);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    // An empty string means the format has no name for this key; callers have to handle that case.
    return {};
}

std::optional<InputScript> parseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    size_t screenshots = 0;
    // The counter advances in the loop header, so blank and comment lines skipped by continue are
    // still counted and messages give the line's real place in the file.
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // The comment is cut before the words are split, so a '#' inside a file or widget name
        // ends the line there.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        // Header lines are accepted anywhere in the file, not only at the top, and when one is
        // repeated the last value wins. They do not count towards the event limit.
        if (words[0] == "seed" || words[0] == "time") {
            if (words.size() != 2) return fail("'" + words[0] + "' takes one number");
            if (words[0] == "seed") {
                unsigned long seed = 0;
                if (!eng::readWhole(words[1], seed)) return fail("bad seed '" + words[1] + "'");
                script.seed = seed;
            } else {
                int64_t t = 0;
                if (!parseTime(words[1], t)) return fail("bad time '" + words[1] + "'");
                script.startTime = t;
            }
            continue;
        }
        InputEvent ev;
        ev.line = lineNo;
        // Tested before the new entry is added, so exactly kMaxScriptEvents entries are accepted
        // and the next one fails. The sum covers all three lists, since each costs memory.
        if (script.events.size() + script.expectations.size() + script.clock.size() >=
            kMaxScriptEvents)
            return fail("more than " + std::to_string(kMaxScriptEvents) + " events in one script");
        if (!eng::readWhole(words[0], ev.frame) || ev.frame < 0 || ev.frame > kMaxScriptFrame)
            return fail("expected a frame number, 'seed' or 'time', got '" + words[0] + "'");
        if (words.size() < 2) return fail("missing event after the frame number");
        // Clock and expect lines are dealt with before the type table is searched: they are not
        // input events and go into lists of their own.
        if (words[1] == "clock") {
            int64_t t = 0;
            if (words.size() != 3 || !parseTime(words[2], t)) return fail("clock takes one time");
            script.clock.emplace_back(ev.frame, t);
            continue;
        }
        if (words[1] == "expect") {
            std::string why;
            auto expectation = parseExpectation(words, why);
            if (!expectation) return fail(why);
            expectation->frame = ev.frame;
            expectation->line = lineNo;
            // Keeps the line's text without its comment and outer blanks. For "  5 expect a 1 "
            // the first character is at 2 and the last at 13, so 13 + 1 - 2 = 12 characters are
            // copied. The search cannot come up empty, as the line is known to hold at least two
            // words.
            const size_t first = line.find_first_not_of(" \t\r");
            expectation->text = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
            script.expectations.push_back(std::move(*expectation));
            continue;
        }
        auto type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                 [&](const TypeName& t) { return words[1] == t.name; });
        if (type == std::end(kTypes)) return fail("unknown event '" + words[1] + "'");
        ev.type = type->type;
        if (isPointType(ev.type)) {
            if (words.size() != 4) return fail(words[1] + " takes X and Y");
            if (!parseCoordinate(words[2], ev.point.x) || !parseCoordinate(words[3], ev.point.y))
                return fail("bad coordinates '" + words[2] + " " + words[3] + "'");
        } else if (ev.type == InputEvent::Type::Screenshot) {
            if (words.size() != 3) return fail("screenshot takes one file name");
            // Counts first and compares after, so the screenshot numbered kMaxScriptScreenshots
            // still passes.
            if (++screenshots > kMaxScriptScreenshots)
                return fail("more than " + std::to_string(kMaxScriptScreenshots) +
                            " screenshots in one script");
            ev.file = words[2];
        } else if (isPadType(ev.type)) {
            // A wrong word count and an unknown button name both end up as an empty optional and
            // share one message.
            auto button = words.size() == 3 ? padButtonFromName(words[2]) : std::nullopt;
            if (!button)
                return fail(words[1] + " takes one gamepad button name such as a or start");
            ev.button = *button;
        } else if (ev.type == InputEvent::Type::Press) {
            if (words.size() != 3) return fail("press takes one widget name");
            ev.widget = words[2];
        } else {
            if (words.size() != 3) return fail(words[1] + " takes one key name");
            auto key = keyFromName(words[2]);
            if (!key) return fail("unknown key '" + words[2] + "'");
            ev.key = *key;
        }
        script.events.push_back(std::move(ev));
    }
    // Lines may come in any frame order. The sort has to be stable because events of one frame,
    // such as a down followed by an up, must keep their file order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    std::stable_sort(script.clock.begin(), script.clock.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(
        script.expectations.begin(), script.expectations.end(),
        [](const ScriptExpectation& a, const ScriptExpectation& b) { return a.frame < b.frame; });
    return script;
}

// Writes the header values that are set, then events with clock lines merged in, then the
// expectations. Events and clock must already be ordered by frame, as the parser leaves them.
// Expectations can stand last because the parser sorts each list again.
std::string formatInputScript(const InputScript& script) {
    std::ostringstream out;
    out << std::setprecision(9);  // every float coordinate reads back exactly
    if (script.seed) out << "seed " << *script.seed << '\n';
    if (script.startTime) out << "time " << *script.startTime << '\n';
    size_t nextClock = 0;
    // Writes the clock lines due up to and including the given frame. nextClock persists between
    // calls, so each line is written once. With clock changes at 0, 60 and 120 and events at 60
    // and 200, the first event is preceded by the lines for 0 and 60, the second by the one for
    // 120.
    auto clockUpTo = [&](long frame) {
        for (; nextClock < script.clock.size() && script.clock[nextClock].first <= frame;
             ++nextClock)
            out << script.clock[nextClock].first << " clock " << script.clock[nextClock].second
                << '\n';
    };
    for (const auto& ev : script.events) {
        clockUpTo(ev.frame);
        out << ev.frame << ' ' << typeName(ev.type);
        if (isPointType(ev.type))
            out << ' ' << ev.point.x << ' ' << ev.point.y;
        else if (ev.type == InputEvent::Type::Screenshot)
            out << ' ' << ev.file;
        else if (isPadType(ev.type))
            out << ' ' << padButtonName(static_cast<SDL_GameControllerButton>(ev.button));
        else if (ev.type == InputEvent::Type::Press)
            out << ' ' << ev.widget;
        else
            out << ' ' << keyName(ev.key);
        out << '\n';
    }
    // Clock changes after the last event, or in a script with no events, are still waiting here;
    // the largest legal frame lets them all through.
    clockUpTo(kMaxScriptFrame);
    for (const auto& e : script.expectations) out << formatExpectation(e) << '\n';
    return out.str();
}

}  // namespace desktop
