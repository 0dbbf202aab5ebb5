#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// Formatting of message texts that come from data files. Every screen formats its messages
// through here: each printf-style conversion in the text is checked against the argument it
// would consume, and a text that does not fit its arguments (a %s given a number, a %n, more
// conversions than arguments, a '*' width) is shown as it stands, without substitution.
namespace BASE {

// One argument of a message: an integer, a floating-point number or a text.
class MsgArg {
  public:
    enum class Kind { Integer, Real, Text };

    template <typename T>
    requires std::is_integral_v<T> MsgArg(T v)
        : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
    template <typename T>
    requires std::is_floating_point_v<T> MsgArg(T v)
        : kind_(Kind::Real), real_(static_cast<double>(v)) {}
    // Integer-like wrappers (such as the saved record's little-endian fields).
    template <typename T>
    requires(std::is_class_v<T>&& std::is_convertible_v<T, unsigned long long>) MsgArg(const T& v)
        : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
    MsgArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    MsgArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    MsgArg(std::string_view s) : kind_(Kind::Text), text_(s) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return real_; }
    std::string_view text() const { return text_; }

  private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    std::string_view text_;
};

// `format` with its conversions filled from `args`, or `format` unchanged when they do not
// fit. Arguments beyond the last conversion are ignored, as printf does.
std::string formatMsgArgs(const std::string& format, std::initializer_list<MsgArg> args);

template <typename... Args>
std::string formatMsg(const std::string& format, const Args&... args) {
    return formatMsgArgs(format, {MsgArg(args)...});
}

// Number of conversions in `format` that consume an argument, or -1 when it holds one that
// is never allowed (%n, %p, '*', positional or unknown conversions, a cut-off '%').
int msgConversionCount(const std::string& format);

// True when formatMsgArgs would substitute rather than fall back.
bool msgFits(const std::string& format, std::initializer_list<MsgArg> args);

}  // namespace BASE
