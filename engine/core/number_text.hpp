// Numbers to and from text the way std::to_chars and std::from_chars do it (no locale, no leading
// blanks or '+', the shortest text that reads back as the same value). The browser build's C++ library
// has them for integers only; there they are made from the C library's, with the same results.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace trackbed::engine {

// The same from the C library's snprintf and strtod, for a C++ library without them (and for the
// tests, which hold them to the C++ library's answers).
namespace c_library {

// Correctly rounded to T: a double read and then narrowed could round twice.
template <class T>
T read_real(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return static_cast<T>(std::strtod(text, end));
}

template <class T>
std::to_chars_result shortest_chars(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (value != value || read_real<T>(text, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = text[i];
    return {first + n, std::errc{}};
}

template <class T>
std::from_chars_result number_from_chars(const char* first, const char* last, T& out) {
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, out);
    } else {
        std::string text(first, last);
        const bool blank = !text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'));
        if (text.empty() || blank || text[0] == '+') return {first, std::errc::invalid_argument};
        // from_chars reads no hexadecimal: "0x10" is the number 0 followed by "x10".
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
            text.resize(sign + 1);
        char* end = nullptr;
        errno = 0;
        const T v = read_real<T>(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        out = v;
        return {stop, std::errc{}};
    }
}

}  // namespace c_library

#if defined(__EMSCRIPTEN__)
using c_library::number_from_chars;
using c_library::shortest_chars;
#else
template <class T>
std::to_chars_result shortest_chars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}

template <class T>
std::from_chars_result number_from_chars(const char* first, const char* last, T& out) {
    return std::from_chars(first, last, out);
}
#endif

}  // namespace trackbed::engine
