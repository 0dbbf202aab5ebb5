/*
 * Fills printf-style texts from typed arguments. Each '%' is parsed into a Conversion, the list is
 * matched against the arguments in order, and only then is each conversion rebuilt for snprintf
 * with a length modifier that suits the type really passed. All checks come before any output, so
 * a result is either fully substituted or the format as it stood. msgConversionCount and msgFits
 * use the same parser, so their answers agree with what formatMsgArgs does.
 */
#include "base/MsgFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace BASE {

namespace {

// Widths and precisions above this are refused: no message needs them, and they would make a
// single conversion allocate without bound.
constexpr int kMaxWidth = 512;

// The kind of argument a conversion takes; Literal stands for "%%", which takes none.
enum class Want { Literal, Integer, Unsigned, Char, Real, Text };

// For "%-5ld" at index 0 this holds begin 0, end 5, flagsWidth "-5", length "l" and type 'd'.
struct Conversion {
    size_t begin = 0;        // index of the '%'
    size_t end = 0;          // one past the conversion character
    std::string flagsWidth;  // flags, width and precision, without '%' and length modifiers
    std::string length;      // length modifier as written
    char type = 0;           // conversion character
    Want want = Want::Literal;
};

// Parses the conversion starting at format[at] == '%'. False when it is not allowed.
bool parseConversion(const std::string& format, size_t at, Conversion& out) {
    out = Conversion{};
    out.begin = at;
    size_t i = at + 1;
    // Gives NUL past the end. The loops below test for NUL first because strchr would find its own
    // terminator.
    auto peek = [&]() { return i < format.size() ? format[i] : '\0'; };
    if (peek() == '%') {
        out.end = i + 1;
        out.want = Want::Literal;
        return true;
    }
    while (peek() != '\0' && std::strchr("-+ #0", peek())) out.flagsWidth += format[i++];
    auto readNumber = [&]() {
        int value = 0;
        while (peek() >= '0' && peek() <= '9') {
            value = value * 10 + (format[i] - '0');
            // Checked after each digit, so value never exceeds 512 * 10 + 9 = 5129 and cannot
            // overflow.
            if (value > kMaxWidth) return false;
            out.flagsWidth += format[i++];
        }
        return true;
    };
    // No digits at all is also fine, as width is optional. A '*' is not consumed here and ends up
    // refused as an unknown type.
    if (!readNumber()) return false;
    if (peek() == '.') {
        out.flagsWidth += format[i++];
        if (!readNumber()) return false;
    }
    while (peek() != '\0' && std::strchr("hlLqjzt", peek())) out.length += format[i++];
    static const char* const kLengths[] = {"", "hh", "h", "l", "ll", "L", "q", "j", "z", "t"};
    bool knownLength = false;
    // The whole run of modifier letters must equal one entry, so "lll" or "lh" is refused.
    for (const char* l : kLengths) knownLength = knownLength || out.length == l;
    if (!knownLength) return false;
    out.type = peek();
    if (out.type == '\0') return false;
    out.end = i + 1;
    switch (out.type) {
        case 'd':
        case 'i':
            out.want = Want::Integer;
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            out.want = Want::Unsigned;
            break;
        case 'c':
            out.want = Want::Char;
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            out.want = Want::Real;
            break;
        case 's':
            out.want = Want::Text;
            break;
        default:
            return false;  // %n, %p, '*', '$' and anything unknown
    }
    // "L" belongs to reals only, while the other modifiers suit integers; texts and characters
    // take none.
    bool integerLength = out.length != "L";
    bool realLength = out.length.empty() || out.length == "l" || out.length == "L";
    if (out.want == Want::Real) return realLength;
    if (out.want == Want::Text || out.want == Want::Char) return out.length.empty();
    return integerLength;
}

bool parseAll(const std::string& format, std::vector<Conversion>& out) {
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        Conversion c;
        if (!parseConversion(format, at, c)) return false;
        out.push_back(c);
        // Resuming after the conversion keeps the second '%' of "%%d" from starting a new one.
        at = c.end;
    }
    return true;
}

// Kinds must match exactly, with no conversion between integer and real: "%f" given the integer 3
// does not fit.
bool argFits(Want want, const MsgArg& arg) {
    switch (want) {
        case Want::Integer:
        case Want::Unsigned:
        case Want::Char:
            return arg.kind() == MsgArg::Kind::Integer;
        case Want::Real:
            return arg.kind() == MsgArg::Kind::Real;
        case Want::Text:
            return arg.kind() == MsgArg::Kind::Text;
        case Want::Literal:
            return true;
    }
    return false;
}

bool fits(const std::vector<Conversion>& conversions, std::initializer_list<MsgArg> args) {
    auto next = args.begin();
    for (const Conversion& c : conversions) {
        // Skipped without advancing, so "%d%% %s" needs two arguments, not three.
        if (c.want == Want::Literal) continue;
        if (next == args.end() || !argFits(c.want, *next)) return false;
        ++next;
    }
    return true;
}

// The integer as the type printf would have read for this length modifier.
long long signedAs(const std::string& length, long long v) {
    // Narrowing here keeps printf's result although the value is later printed as long long: 300
    // with "hh" becomes 44.
    if (length == "hh") return static_cast<signed char>(v);
    if (length == "h") return static_cast<short>(v);
    if (length.empty()) return static_cast<int>(v);
    if (length == "l") return static_cast<long>(v);
    return v;
}

unsigned long long unsignedAs(const std::string& length, long long v) {
    if (length == "hh") return static_cast<unsigned char>(v);
    if (length == "h") return static_cast<unsigned short>(v);
    // With a 32-bit unsigned, -1 under "%x" prints as ffffffff rather than sixteen f's.
    if (length.empty()) return static_cast<unsigned>(v);
    if (length == "l") return static_cast<unsigned long>(v);
    return static_cast<unsigned long long>(v);
}

template <typename T>
void append(std::string& out, const std::string& conversion, T value) {
    // The first call only measures. With 3 characters in out and the value 42, n is 2; out grows
    // to 6 to hold the NUL and is then cut to 5.
    int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
    // Zero is an empty result, such as "%s" with an empty text, and a negative count is a failed
    // conversion; both add nothing.
    if (n <= 0) return;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(&out[at], static_cast<size_t>(n) + 1, conversion.c_str(), value);
    out.resize(at + static_cast<size_t>(n));
}

}  // namespace

int msgConversionCount(const std::string& format) {
    std::vector<Conversion> conversions;
    if (!parseAll(format, conversions)) return -1;
    int count = 0;
    for (const Conversion& c : conversions) count += c.want != Want::Literal;
    return count;
}

bool msgFits(const std::string& format, std::initializer_list<MsgArg> args) {
    std::vector<Conversion> conversions;
    return parseAll(format, conversions) && fits(conversions, args);
}

std::string formatMsgArgs(const std::string& format, std::initializer_list<MsgArg> args) {
    std::vector<Conversion> conversions;
    if (!parseAll(format, conversions) || !fits(conversions, args)) return format;

    std::string out;
    size_t pos = 0;
    auto next = args.begin();
    for (const Conversion& c : conversions) {
        // Copies the plain text since the last conversion: "HP %03d%%" with 7 builds up "HP ",
        // "007" and "%".
        out.append(format, pos, c.begin - pos);
        pos = c.end;
        if (c.want == Want::Literal) {
            out += '%';
            continue;
        }
        // fits has already matched an argument to each non-literal conversion, so next cannot run
        // past the end.
        const MsgArg& arg = *next++;
        std::string head = "%" + c.flagsWidth;
        switch (c.want) {
            case Want::Integer:
                // The value passed is a long long whatever the text's modifier was, so "%hd" is
                // rebuilt as "%lld".
                append(out, head + "ll" + c.type, signedAs(c.length, arg.integer()));
                break;
            case Want::Unsigned:
                append(out, head + "ll" + c.type, unsignedAs(c.length, arg.integer()));
                break;
            case Want::Char:
                append(out, head + 'c', static_cast<int>(arg.integer()));
                break;
            case Want::Real:
                // The written modifier is dropped because a double is passed; "L" would make
                // snprintf read a long double.
                append(out, head + c.type, arg.real());
                break;
            case Want::Text: {
                // A string_view need not end in NUL, which "%s" relies on, hence the copy.
                std::string text(arg.text());
                append(out, head + 's', text.c_str());
                break;
            }
            case Want::Literal:
                break;
        }
    }
    out.append(format, pos, std::string::npos);
    return out;
}

}  // namespace BASE
