// The browser build reads and writes real numbers with the C library's functions: they must give the
// C++ library's answers, which the desktop uses and the stored files and replays were written with.
#include "engine/core/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace trackbed::engine {
namespace {

// Runs one of the two writers on the value. r.ptr marks the end of the text; std::to_chars adds no
// terminator, so the length has to come from there.
template <class T>
std::string written(T v, bool c_lib) {
    char buf[64];
    const auto r =
        c_lib ? c_library::shortest_chars(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The two texts need not match character for character: the C one must read back as the same value
// and be no longer than the other.
TEST(NumberText, TheShortestTextReadsBackAsTheSameValueAndIsNoLonger) {
    const float floats[] = {0.1f,
                            1.0f,
                            0.0f,
                            -0.0f,
                            1e20f,
                            2.5e-3f,
                            123456.7f,
                            0.75f,
                            -42.125f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            1.0f / 3.0f,
                            16777216.0f};
    for (float f : floats) {
        const std::string c = written(f, true), cpp = written(f, false);
        SCOPED_TRACE(cpp);
        EXPECT_EQ(std::strtof(c.c_str(), nullptr), f) << c;
        // 0.0f and -0.0f compare equal, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(std::strtof(c.c_str(), nullptr)), std::signbit(f)) << c;
        EXPECT_LE(c.size(), cpp.size()) << c;
    }
    const double doubles[] = {0.1, 1.0 / 3.0, 59.833333333333336, 1e300, -5e-324, 2.0};
    for (double d : doubles) {
        const std::string c = written(d, true), cpp = written(d, false);
        EXPECT_EQ(std::strtod(c.c_str(), nullptr), d) << c << " for " << cpp;
        EXPECT_LE(c.size(), cpp.size()) << c << " for " << cpp;
    }
    EXPECT_TRUE(std::isnan(std::strtof(written(std::nanf(""), true).c_str(), nullptr)));
    char tiny[2];
    // Even without a leading zero, .125 takes four characters, so a buffer of two must be refused.
    EXPECT_EQ(c_library::shortest_chars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

template <class T>
void compare_reading(const std::string& text) {
    SCOPED_TRACE(sizeof(T) == sizeof(float) ? "float" : "double");
    T a = -7, b = -7;
    const auto ra = c_library::number_from_chars(text.data(), text.data() + text.size(), a);
    const auto rb = std::from_chars(text.data(), text.data() + text.size(), b);
    EXPECT_EQ(ra.ec, rb.ec);
    EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data());
    // After an error only the code and the stop position have to agree. The value is compared on
    // success alone, and not for NaN, which is not equal to itself.
    if (rb.ec == std::errc{} && !std::isnan(b)) {
        EXPECT_EQ(a, b);
    }
}

TEST(NumberText, ReadingStopsAndRefusesWhereTheCppLibraryDoes) {
    // Several texts are ones strtof takes further than std::from_chars: it skips leading spaces,
    // accepts a plus and reads 0x10 as 16, while from_chars refuses the first two and stops after
    // the 0 of the third. 1e-50 is too small for a float but fits a double.
    const char* const texts[] = {"1.5", "-2.5e-3x", "  1",   "+1",           "0x10", "-0x1p3",
                                 "abc", "",         "1e400", "-1e400",       "inf",  "-nan",
                                 "7.",  ".5",       "1e",    "3.4028235e38", "1e-50"};
    for (const char* t : texts) {
        SCOPED_TRACE(std::string("'") + t + "'");
        const std::string text(t);
        compare_reading<float>(text);
        compare_reading<double>(text);
    }
}

}  // namespace
}  // namespace trackbed::engine
