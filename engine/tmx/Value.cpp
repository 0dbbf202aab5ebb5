/*
 * Converts a loosely typed property value to an int, a double, a bool or a text, and looks values
 * up by key. Each conversion switches on the stored type, and a null value gives 0, false or an
 * empty text. Texts become numbers through parseDouble, and doubles become ints through
 * clampToInt, so unreadable or oversized input yields a plain value instead of an exception.
 */
#include "tmx/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/FloatText.h"

namespace eng {

namespace {

// Casting a NaN or an out-of-range double to int is undefined behaviour, so both are dealt with
// before the cast, which drops the fraction: -2.9 gives -2.
int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// Reads the number at the start of the text and ignores what follows it, so "12px" gives 12. Blank
// text or a failed read gives 0.
double parseDouble(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return 0.0;
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over
    // first.
    if (s[b] == '+') ++b;
    double d = 0.0;
    auto [end, ec] = fromChars(s.data() + b, s.data() + s.size(), d);
    return ec == std::errc() ? d : 0.0;
}

}  // namespace

int Value::asInt() const {
    // getType() is the variant's index, so the enum and the variant's alternatives must keep the
    // same order, or std::get throws.
    switch (getType()) {
        case Type::Int:
            return std::get<int>(v_);
        case Type::Float:
            return clampToInt(std::get<double>(v_));
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            size_t b = s.find_first_not_of(" \t\r\n");
            if (b == std::string::npos) return 0;
            if (s[b] == '+') ++b;
            int i = 0;
            auto [end, ec] = std::from_chars(s.data() + b, s.data() + s.size(), i);
            // "2.5" and "1e3" are numbers too: fall back to the float reading.
            if (ec == std::errc() &&
                (end == s.data() + s.size() || (*end != '.' && *end != 'e' && *end != 'E')))
                return i;
            // Also reached when the integer read fails: "3000000000" overflows int, is read again
            // as a double and clamps to INT_MAX. For "1e3" the integer read stops at 1, while this
            // one gives 1000.
            return clampToInt(parseDouble(s));
        }
        case Type::None:
            break;
    }
    return 0;
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Int:
            return std::get<int>(v_);
        case Type::Float:
            return std::get<double>(v_);
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::String:
            return parseDouble(std::get<std::string>(v_));
        case Type::None:
            break;
    }
    return 0.0;
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::Int:
            return std::get<int>(v_) != 0;
        case Type::Float:
            return std::get<double>(v_) != 0.0;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            // The match is exact and case-sensitive, so "False" and "0.0" count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        case Type::None:
            break;
    }
    return false;
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Int:
            return std::to_string(std::get<int>(v_));
        case Type::Float: {
            char buf[32];
            auto [end, ec] = toChars(buf, buf + sizeof buf, std::get<double>(v_));
            return ec == std::errc() ? std::string(buf, end) : std::string();
        }
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::String:
            return std::get<std::string>(v_);
        case Type::None:
            break;
    }
    return {};
}

const Value& valueAt(const ValueMap& map, std::string_view key) {
    // Static because a reference to it is returned; every failed lookup shares this one object. A
    // reference to a found value lasts only as long as its map entry.
    static const Value kNull;
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

}  // namespace eng
