/*
 * Reads INI-style text held in memory, scanning it afresh for each lookup instead of keeping a
 * parsed form. eachLine cuts the text into numbered lines, and walkSection copies them into a
 * stack buffer and passes on those of one section. The section walks and readKey are built on
 * that, while eachIniKeyLine goes through the whole text with eachLine directly. A visitor's false
 * return travels back down to end the scan. The only state that outlives a call is the locked set
 * of texts already reported for cut lines.
 */
#include "base/Ini.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/Log.h"

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A cut line is reported once per file text, not once per key looked up in it.
void reportCutLine(const std::string& text) {
    static std::mutex mutex;
    // Holds hashes rather than the texts, and is shared by all threads, hence the lock.
    static std::set<size_t> reported;
    size_t id = std::hash<std::string_view>{}(text);
    std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(id).second)
        eng::logWarning("ini", "a line longer than " + std::to_string(BASE::kIniLineBuffer - 1) +
                                   " bytes was cut to fit");
}

// Calls `visit(line, number)` for every non-empty line; numbers count lines as an editor does
// (CR LF, LF and a lone CR each end one), so blank lines keep their numbers.
template <typename Visit>
void eachLine(const std::string& text, Visit visit) {
    int number = 1;
    size_t begin = 0;
    // Runs one past the last character so that a final line without a line end is visited too. In
    // "a\r\n\nb" the line "a" is number 1, the blank one takes 2 unvisited, and "b" is 3.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > begin && !visit(std::string_view(text).substr(begin, i - begin), number)) return;
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++number;
        begin = i + 1;
    }
}

// Walks the lines of `section`, calling `visit(buffer, number)` until it returns false.
template <typename Visit>
void walkSection(const std::string& text, const std::string& section, Visit visit) {
    // Callbacks may write into this copy, as readKey does, without touching the text. The next
    // line overwrites it, so no pointer into it may be kept.
    char buffer[BASE::kIniLineBuffer];
    bool inside = false;
    bool cutReported = false;
    eachLine(text, [&](std::string_view line, int number) {
        size_t n = line.size();
        if (n >= sizeof buffer) {
            // Leaves room for the NUL: a line of 4096 bytes keeps its first 4095.
            n = sizeof buffer - 1;
            // Reporting hashes the whole text, so one walk does it at most once.
            if (!cutReported) reportCutLine(text);
            cutReported = true;
        }
        std::memcpy(buffer, line.data(), n);
        buffer[n] = '\0';
        std::string name = getIniSec(buffer);
        if (!inside) {
            inside = !name.empty() && name == section;
            return true;
        }
        // Any named header ends the walk, even one repeating this section's name, so a second
        // section of that name is not reached. "[]" has an empty name and neither opens nor closes
        // a section.
        if (!name.empty()) return false;
        if (BASE::isComment(buffer)) return true;
        return visit(buffer, number);
    });
}

template <typename T>
T readKey(const std::string& text, const std::string& section, const std::string& key, T def) {
    // The default survives only if no key matches; a matching key with an unreadable number, such
    // as "hp = abc", gives 0 instead.
    T result = def;
    BASE::eachIniSecLine5_555(text, section, [&](char* line) {
        char* eq = std::strchr(line, '=');
        // Splits at the first '=', so a text value may contain further ones: "a = b=c" gives
        // "b=c".
        if (!eq) return 1;
        *eq = '\0';
        std::string name = line;
        // Blanks inside the name go too, so "max hp = 5" is found as "maxhp", and a key passed in
        // with a space matches nothing.
        BASE::stringTrimAll(name, " \r\t");
        if (name != key) return 1;
        BASE::convertSTR(eq + 1, result);
        return BASE::kIniStop;
    });
    return result;
}

}  // namespace

std::string getIniSec(const char* line) {
    std::string copy = line;
    BASE::stringTrim(copy, "\t\r");
    // Without this, a header on the first line of a file with a UTF-8 byte order mark would not
    // start with '[' and would be missed.
    BASE::stringReplaceAll(copy, kByteOrderMark, "");
    if (copy.find('#') != std::string::npos) return {};
    size_t open = copy.find('[');
    size_t close = copy.find(']');
    if (open == std::string::npos || close == std::string::npos) return {};
    // Only blanks may precede '[', so "x = [1]" is no header. This also proves that ']' comes
    // after '[', which keeps the length below from wrapping around.
    for (size_t i = 0; i < open; ++i)
        if (!isBlank(copy[i])) return {};
    return copy.substr(open + 1, close - open - 1);
}

namespace BASE {

bool isComment(const char* text) {
    while (isBlank(*text)) ++text;
    return *text == '#';
}

std::string& stringTrim(std::string& text, const std::string& set) {
    size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    size_t last = text.find_last_not_of(set);
    text = text.substr(first, last - first + 1);
    return text;
}

std::string& stringTrimAll(std::string& text, const std::string& set) {
    std::erase_if(text, [&](char c) { return set.find(c) != std::string::npos; });
    return text;
}

std::string& stringReplaceAll(std::string& text, const std::string& pattern,
                              const std::string& replacement) {
    // An empty pattern matches at every position, so the loop would not end.
    if (pattern.empty()) return text;
    for (size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
    return text;
}

int strtoken2Vec(const std::string& text, const char* delims, std::vector<std::string>& out,
                 TokenFn fn, const char* arg) {
    int count = 0;
    size_t pos = 0;
    while (true) {
        size_t begin = text.find_first_not_of(delims, pos);
        if (begin == std::string::npos) break;
        size_t end = text.find_first_of(delims, begin);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(begin, end - begin));
        if (fn && arg) fn(out.back(), arg);
        ++count;
        pos = end;
    }
    return count;
}

void convertSTR(const char* text, int& out) {
    // strtol stops at the limits of long and the clamp covers a long wider than int, so
    // "3000000000" gives 2147483647 with either width.
    long v = std::strtol(text, nullptr, 10);
    out = static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

void convertSTR(const char* text, float& out) {
    // "nan" is not a number the game can use; beyond a float's range the nearest float is kept.
    double v = std::strtod(text, nullptr);
    // NaN is tested first because its comparisons are all false and clamp would pass it through.
    out = std::isnan(v) ? 0.f : static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX));
}

void convertSTR(const char* text, std::string& out) {
    out = text;
    stringTrim(out, " \r\t");
}

int eachIniSecLine5(const std::string& text, const std::string& section,
                    const std::function<void(char* line)>& callback) {
    walkSection(text, section, [&](char* line, int) {
        callback(line);
        return true;
    });
    return 1;
}

int eachIniSecLineNumbered(const std::string& text, const std::string& section,
                           const std::function<void(char* line, int number)>& callback) {
    walkSection(text, section, [&](char* line, int number) {
        callback(line, number);
        return true;
    });
    return 1;
}

void eachIniKeyLine(const std::string& text, const std::function<void(const IniKeyLine&)>& visit) {
    std::set<std::string> seen;
    IniKeyLine key;
    eachLine(text, [&](std::string_view line, int number) {
        // Cuts at the same length as walkSection, so both see the same part of an overlong line.
        std::string copy(line.substr(0, kIniLineBuffer - 1));
        if (std::string name = getIniSec(copy.c_str()); !name.empty()) {
            key.section = name;
            // insert reports false for a name already present: headers [a], [b], [a] give false,
            // false, true. The section fields then hold for the key lines that follow.
            key.repeatedSection = !seen.insert(name).second;
            return true;
        }
        size_t eq = copy.find('=');
        if (isComment(copy.c_str()) || eq == std::string::npos) return true;
        key.key = copy.substr(0, eq);
        stringTrimAll(key.key, " \r\t");
        key.line = number;
        // The same object is reused for each key line, so a visitor must copy what it wants to
        // keep.
        visit(key);
        return true;
    });
}

int eachIniSecLine5_555(const std::string& text, const std::string& section,
                        const std::function<int(char* line)>& callback) {
    walkSection(text, section, [&](char* line, int) { return callback(line) != kIniStop; });
    return 1;
}

int readIni5(const std::string& text, const std::string& section, const std::string& key, int def) {
    return readKey(text, section, key, def);
}

float readIni5(const std::string& text, const std::string& section, const std::string& key,
               float def) {
    return readKey(text, section, key, def);
}

std::string readIni5(const std::string& text, const std::string& section, const std::string& key,
                     const std::string& def) {
    return readKey(text, section, key, def);
}

}  // namespace BASE
