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

#if !defined(__EMSCRIPTEN__)

template <class T>
std::to_chars_result shortest_chars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}

template <class T>
std::from_chars_result number_from_chars(const char* first, const char* last, T& out) {
    return std::from_chars(first, last, out);
}

#else

template <class T>
std::to_chars_result shortest_chars(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (value != value || static_cast<T>(std::strtod(text, nullptr)) == value) break;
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
        const char* p = text.c_str();
        if (text.empty() || text[0] == ' ' || text[0] == '+' || (text[0] >= '\t' && text[0] <= '\r'))
            return {first, std::errc::invalid_argument};
        // from_chars reads no hexadecimal: "0x10" is the number 0 followed by "x10".
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
            text.resize(sign + 1);
        p = text.c_str();
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(p, &end);
        if (end == p) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - p);
        const T narrowed = static_cast<T>(v);
        if (errno == ERANGE || (v == v && narrowed - narrowed != 0 && v - v == 0))
            return {stop, std::errc::result_out_of_range};
        out = narrowed;
        return {stop, std::errc{}};
    }
}

#endif

}  // namespace trackbed::engine
