#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

// A loosely typed property value as map files store them: an int, a float, a bool or a text,
// or nothing. Reading a value as another type converts it the way a designer would expect
// ("12" reads as 12, 2.9 as the int 2, "true" as true); a missing value reads as 0, false, "".
namespace eng {

class Value {
  public:
    enum class Type { None, Int, Float, Bool, String };

    Value() = default;
    Value(int v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    Type getType() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return getType() == Type::None; }

    // Floats truncate toward zero (clamped to the int range); texts are read as a number,
    // "0" if they are not one.
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    // Numbers are true when non-zero; texts are false when empty, "0" or "false".
    bool asBool() const;
    // Numbers in their shortest exact decimal form; bools as "true"/"false".
    std::string asString() const;

    bool operator==(const Value&) const = default;

  private:
    std::variant<std::monostate, int, double, bool, std::string> v_;
};

// Ordered so that iteration is the same on every run; looked up by std::string_view too.
using ValueMap = std::map<std::string, Value, std::less<>>;

// The value under `key`, or a null value.
const Value& valueAt(const ValueMap& map, std::string_view key);

}  // namespace eng
