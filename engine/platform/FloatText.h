#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

// Floating-point text as std::from_chars / std::to_chars read and write it ("C" locale, no
// leading '+' or spaces, shortest text that reads back to the same double), also where the
// standard library lacks the floating-point overloads (the browser's libc++).
namespace eng {

std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::to_chars_result toChars(char* first, char* last, double value);

// The same through the C library; what fromChars and toChars use without the standard
// overloads. Exposed so that it is checked against them where both exist.
std::from_chars_result fromCharsPortable(const char* first, const char* last, double& value);
std::to_chars_result toCharsPortable(char* first, char* last, double value);

// The whole of `text` as a number of type T (an integer type, or double): false when it is
// empty, out of T's range, or anything stands around the number (a space, a '+', a unit).
template <class T>
bool readWhole(std::string_view text, T& out) {
    const char* const last = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_same_v<T, double>)
        read = fromChars(text.data(), last, out);
    else
        read = std::from_chars(text.data(), last, out);
    return read.ec == std::errc() && read.ptr == last;
}

}  // namespace eng
