/*
 * Converts doubles to and from text with the result types and error codes of std::from_chars and
 * std::to_chars. fromChars and toChars forward to the standard functions where the library
 * announces them, otherwise to the portable pair, which is compiled either way. Portable reading
 * marks out the number first and gives just that part to strtod; portable writing looks for the
 * fewest digits that strtod reads back as the same value, then picks a notation.
 */
#include "platform/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace eng {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `word` must be in lower case: setting bit 0x20 lowers the letters of the input only, so 'I'
// (0x49) becomes 'i' (0x69).
bool startsWithNoCase(const char* first, const char* last, const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(last - first) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if ((first[i] | 0x20) != word[i]) return false;
    return true;
}

// The end of the longest prefix from_chars would take as a general-format number (sign,
// digits with one optional point, optional exponent), or `first` when there is none.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but "."
    // and "-" are not.
    size_t count = p - digits;
    if (p != last && *p == '.') {
        ++p;
        const char* fraction = p;
        while (p != last && isDigit(*p)) ++p;
        count += p - fraction;
    }
    if (count == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // The exponent is taken only if a digit follows; otherwise the number ends before the 'e',
        // so "1e+" is read as "1" with "e+" left over.
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// Renders `value` (finite, not negative) from its shortest round-trip digits in the shorter of
// fixed and scientific notation, fixed on a tie, as std::to_chars does without a format.
std::string shortestText(double value) {
    char buf[40];
    int precision = 0;
    // `precision` counts digits after the point, so the last try, 16, gives 17 significant digits,
    // enough to identify any double. 0.1 already stops at precision 0 with "1e-01".
    for (; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    std::string digits;
    const char* p = buf;
    // Separates digits from exponent: "1.25e+02" leaves digits "125" and exponent 2.
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    int exponent = std::atoi(p + 1);
    if (value == 0) return "0";

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    char exp[16];
    // The exponent has a sign and at least two digits, as in "e+05", and this length counts in the
    // comparison at the end.
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent >= 0) {
        // `whole` is the number of digits before the point. Digits "125" with exponent 4 are
        // padded to "12500"; with exponent 1 they are split into "12.5".
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            fixed = digits + std::string(whole - digits.size(), '0');
        } else {
            fixed = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // Exponent -3 needs two zeros after the point, so digits "125" become "0.00125".
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // 10000 stays fixed because "10000" and "1e+04" are both five long; 100000 becomes "1e+05",
    // one shorter than its fixed form.
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::from_chars_result fromCharsPortable(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    // The words are tested before numberEnd, whose grammar knows only digits and would reject
    // them.
    if (startsWithNoCase(p, last, "inf")) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        // The longer word is consumed only when complete: "info" uses three characters and leaves
        // "o".
        p += startsWithNoCase(p, last, "infinity") ? 8 : 3;
        return {p, std::errc()};
    }
    if (startsWithNoCase(p, last, "nan")) {
        value = negative ? -std::nan("") : std::nan("");
        p += 3;
        // nan(chars): letters, digits and underscores in parentheses.
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last &&
                   (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            // Without the closing parenthesis just "nan" is consumed, so "nan(12" leaves "(12".
            // The characters inside do not affect the value.
            if (q != last && *q == ')') p = q + 1;
        }
        return {p, std::errc()};
    }
    const char* end = numberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // strtod needs a terminated copy; the grammar above already ruled out what it would
    // take beyond from_chars (spaces, '+', hexadecimal).
    const std::string text(first, end);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // ERANGE alone is not enough, since strtod may also set it for tiny results that are still
    // nonzero; those are kept. For overflow or underflow to zero, `value` stays unchanged while
    // the returned pointer is past the number.
    if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL || parsed == 0))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result toCharsPortable(char* first, char* last, double value) {
    std::string text;
    // signbit also catches negative zero, which is written "-0"; a comparison with 0 would lose
    // the sign. shortestText then gets the magnitude.
    if (std::signbit(value)) text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else {
        text += shortestText(std::fabs(value));
    }
    // The size is checked before copying, so a buffer that is too small is left untouched. No
    // terminating zero is written; the returned pointer marks the end.
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

#if defined(__cpp_lib_to_chars)

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return fromCharsPortable(first, last, value);
}

std::to_chars_result toChars(char* first, char* last, double value) {
    return toCharsPortable(first, last, value);
}

#endif

}  // namespace eng
