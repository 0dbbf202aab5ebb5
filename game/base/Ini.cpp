#include "base/Ini.h"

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
    static std::set<size_t> reported;
    size_t id = std::hash<std::string_view>{}(text);
    std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(id).second)
        eng::logWarning("ini", "a line longer than " + std::to_string(BASE::kIniLineBuffer - 1) +
                                   " bytes was cut to fit");
}

// Walks the lines of `section`, calling `visit` until it returns false.
template <typename Visit>
void walkSection(const std::string& text, const std::string& section, Visit visit) {
    std::vector<std::string> lines;
    BASE::strtoken2Vec(text, "\r\n", lines);
    char buffer[BASE::kIniLineBuffer];
    bool inside = false;
    bool cutReported = false;
    for (const std::string& line : lines) {
        size_t n = line.size();
        if (n >= sizeof buffer) {
            n = sizeof buffer - 1;
            if (!cutReported) reportCutLine(text);
            cutReported = true;
        }
        std::memcpy(buffer, line.data(), n);
        buffer[n] = '\0';
        std::string name = getIniSec(buffer);
        if (!inside) {
            inside = !name.empty() && name == section;
            continue;
        }
        if (!name.empty()) return;
        if (BASE::isComment(buffer)) continue;
        if (!visit(buffer)) return;
    }
}

template <typename T>
T readKey(const std::string& text, const std::string& section, const std::string& key, T def) {
    T result = def;
    BASE::eachIniSecLine5_555(text, section, [&](char* line) {
        char* eq = std::strchr(line, '=');
        if (!eq) return 1;
        *eq = '\0';
        std::string name = line;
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
    BASE::stringReplaceAll(copy, kByteOrderMark, "");
    if (copy.find('#') != std::string::npos) return {};
    size_t open = copy.find('[');
    size_t close = copy.find(']');
    if (open == std::string::npos || close == std::string::npos) return {};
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
    out = static_cast<int>(std::strtol(text, nullptr, 10));
}

void convertSTR(const char* text, float& out) {
    out = static_cast<float>(std::strtod(text, nullptr));
}

void convertSTR(const char* text, std::string& out) {
    out = text;
    stringTrim(out, " \r\t");
}

int eachIniSecLine5(const std::string& text, const std::string& section,
                    const std::function<void(char* line)>& callback) {
    walkSection(text, section, [&](char* line) {
        callback(line);
        return true;
    });
    return 1;
}

int eachIniSecLine5_555(const std::string& text, const std::string& section,
                        const std::function<int(char* line)>& callback) {
    walkSection(text, section, [&](char* line) { return callback(line) != kIniStop; });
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
