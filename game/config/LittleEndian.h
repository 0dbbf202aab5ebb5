#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// An integer stored as little-endian bytes with no alignment, so that a packed record has the
// same bytes in memory as in its file on every machine. Reads and writes go byte by byte.
template <typename T>
requires std::is_integral_v<T>
struct LE {
    uint8_t bytes[sizeof(T)];

    operator T() const {
        std::make_unsigned_t<T> v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i);
        return static_cast<T>(v);
    }
    LE& operator=(T value) {
        auto v = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
        return *this;
    }
    LE& operator+=(T d) { return *this = static_cast<T>(T(*this) + d); }
    LE& operator-=(T d) { return *this = static_cast<T>(T(*this) - d); }
    LE& operator|=(T d) { return *this = static_cast<T>(T(*this) | d); }
    LE& operator&=(T d) { return *this = static_cast<T>(T(*this) & d); }
    LE& operator++() { return *this += 1; }
    LE& operator--() { return *this -= 1; }
};

static_assert(sizeof(LE<uint32_t>) == 4 && alignof(LE<uint32_t>) == 1);
