// The browser build converts floats through the C library (its libc++ has no floating-point
// to_chars/from_chars); these hold that way to the standard library's results, which the desktop
// builds use, so a number reads and prints alike in both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BitCast.h"
#include "engine/core/FloatChars.h"

namespace {

// Runs the same inputs through std::to_chars or std::from_chars and through the engine's portable
// functions, and demands the same outcome. Standard and Portable each turn one float into text, so
// the printing test only compares two strings. Samples feeds both tests: the reading test prints
// its values as further texts, then parses each text as float and as double.
std::string Standard(float value, std::chars_format format, bool plain) {
    // 64 characters hold any finite float, even in fixed form: the largest takes 39 digits, and
    // the smallest, 1e-45, takes 47 characters.
    char buffer[64];
    auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value) : std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

// As in Standard, `plain` picks the overload without a format, and `format` is then ignored.
std::string Portable(float value, std::chars_format format, bool plain) {
    char buffer[64];
    char* end = plain ? engine::PortableFloatToChars(buffer, buffer + sizeof buffer, value)
                      : engine::PortableFloatToChars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, end);
}

std::vector<float> Samples() {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 2.5f, 3.14159f, 100.0f, 1e-5f, 9.99999e-6f,
                                 1e14f, 1e15f, 123456789.0f, 16777216.0f, 0.3f, 1.0f / 3.0f, 7.0e-45f,
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), 4.99f, 0.01f, 1234.5f};
    // A fixed seed, and an engine whose sequence the C++ standard lays down, so a failing value
    // comes back on the next run.
    std::mt19937 bits(7);
    for (int i = 0; i < 4000; ++i) {  // any finite float, by its bits
        // Random bits spread the samples over every exponent, where random values would crowd near
        // the top of their range.
        float f = engine::BitCast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(f)) values.push_back(f);
    }
    return values;
}

TEST(FloatCharsTest, PrintsAsTheStandardLibraryDoes) {
    for (float value : Samples()) {
        for (auto format : {std::chars_format::fixed, std::chars_format::scientific})
            ASSERT_EQ(Portable(value, format, false), Standard(value, format, false))
                << value << (format == std::chars_format::fixed ? " fixed" : " scientific");
        ASSERT_EQ(Portable(value, {}, true), Standard(value, {}, true)) << value << " plain";
    }
}

TEST(FloatCharsTest, ReadsAsTheStandardLibraryDoes) {
    // Includes texts where strtof and from_chars part ways: from_chars refuses "  1" and "+1", and
    // reads "0x10" as 0, stopping at the x.
    std::vector<std::string> texts = {"0", "-0", "1", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "3.4028235e38",
                                      "1e39", "-1e39", "1e-50", "inf", "-inf", "nan", "  1", "+1", "0x10", "-0x1p3",
                                      "", "-", "e5", "1e", "1.5x", "12abc", "0.30000001192092896", "123456789012345678901234567890"};
    for (float value : Samples()) {
        char buffer[64];
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    for (const std::string& text : texts) {
        const char* first = text.data();
        const char* last = first + text.size();
        // from_chars leaves its output alone when it fails, so after "" or "1e39" both floats must
        // still be -7.
        float standardF = -7.0f, portableF = -7.0f;
        auto s = std::from_chars(first, last, standardF);
        auto p = engine::PortableFloatFromChars(first, last, portableF);
        ASSERT_EQ(p.ec, s.ec) << '"' << text << '"';
        // Where reading stopped counts too: 1 for "1e", 2 for "12abc".
        ASSERT_EQ(p.ptr - first, s.ptr - first) << '"' << text << '"';
        if (std::isnan(standardF)) {
            ASSERT_TRUE(std::isnan(portableF)) << '"' << text << '"';
        } else {
            // Comparing bits tells -0 from 0, which == would not.
            ASSERT_EQ(engine::BitCast<std::uint32_t>(portableF), engine::BitCast<std::uint32_t>(standardF)) << '"' << text << '"';
        }
        // Double needs its own pass: "1e39" and "1e-50" are out of range for a float but not here.
        double standardD = -7.0, portableD = -7.0;
        auto sd = std::from_chars(first, last, standardD);
        auto pd = engine::PortableFloatFromChars(first, last, portableD);
        ASSERT_EQ(pd.ec, sd.ec) << '"' << text << '"';
        ASSERT_EQ(pd.ptr - first, sd.ptr - first) << '"' << text << '"';
        if (!std::isnan(standardD)) {
            ASSERT_EQ(engine::BitCast<std::uint64_t>(portableD), engine::BitCast<std::uint64_t>(standardD)) << '"' << text << '"';
        }
    }
}

}  // namespace
