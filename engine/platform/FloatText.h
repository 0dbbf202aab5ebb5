#pragma once

#include <charconv>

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

}  // namespace eng
