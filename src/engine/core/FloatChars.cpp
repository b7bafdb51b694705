/*
 * Turns floats into short decimal text and reads such text back, by one of two routes. The
 * portable writers look for the fewest digits that survive a round trip through strtof, then lay
 * them out in fixed or scientific form. The portable readers screen the text first, because strtof
 * and strtod accept more than std::from_chars does, and then let the C library parse a copy. The
 * library's feature macro settles at compile time which route FloatToChars and FloatFromChars
 * take.
 */
#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {


namespace {
// The shortest scientific digits of a finite `value` that read back as it: the digits without the
// point into `digits` (no sign) and the decimal exponent of the first one.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char text[48];
    // Nine significant digits (precision 8) are enough to tell any two floats apart, so the loop
    // ends with a text that reads back. For 0.1f precision 0 already does: "1e-01" gives the
    // digits "1" and the exponent -1.
    for (int precision = 0; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    const char* p = text + (text[0] == '-' ? 1 : 0);
    digits.clear();
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = std::atoi(p + 1);
}

template <typename T>
std::from_chars_result ReadFloat(const char* first, const char* last, T& value) {
    const std::from_chars_result refused{first, std::errc::invalid_argument};
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0) return refused;
    // std::from_chars takes neither leading space nor a plus sign, nor a hexadecimal number.
    const char* p = first + (*first == '-' ? 1 : 0);
    // The letters let "inf" and "nan" through to the C library; a space or a plus sign is refused
    // here, also after a minus.
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return refused;
    // strtof would read "0x1F" as 31. Here the number ends at the "x", so "-0x1F" gives -0 with
    // the end just after the zero.
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = *first == '-' ? -T(0) : T(0);  // only the "0" is a number
        return {p + 1, std::errc{}};
    }
    // The C library needs a terminating zero, which the caller's range does not promise, so it
    // gets a copy.
    const std::string text(first, std::min<std::size_t>(length, 4096));
    char* end = nullptr;
    // The C library sets errno on a range error but never clears it, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    T parsed = 0;
    // A float is parsed as one directly: going through double would round twice and could land on
    // a neighbour.
    if constexpr (sizeof(T) == sizeof(float)) parsed = std::strtof(text.c_str(), &end);
    else parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return refused;
    // The end was found in the copy; the same offset gives it in the caller's text.
    const char* stop = first + (end - text.c_str());
    // Past the largest value or below the smallest one, and not a subnormal number, which the C
    // library also reports as a range error.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}
}  // namespace

char* PortableFloatToChars(char* first, char* last, float value, std::chars_format format) {
    std::string digits;
    int exponent = 0;
    std::string text;
    text.reserve(64);
    // The sign bit is tested, not value < 0, so that negative zero is written as "-0".
    if (std::signbit(value)) text.push_back('-');
    if (value == 0.0f) {
        text.push_back('0');
        if (format == std::chars_format::scientific) text.append("e+00");
    } else {
        ShortestDigits(value, digits, exponent);
        const std::size_t count = digits.size();
        if (format == std::chars_format::scientific) {
            text.push_back(digits[0]);
            if (count > 1) {
                text.push_back('.');
                text.append(digits, 1, std::string::npos);
            }
            const int magnitude = exponent < 0 ? -exponent : exponent;
            text.push_back('e');
            text.push_back(exponent < 0 ? '-' : '+');
            // The exponent has at least two digits, as printf and std::to_chars write it:
            // "1.5e+00".
            if (magnitude < 10) text.push_back('0');
            text.append(std::to_string(magnitude));
        } else if (exponent < 0) {
            text.append("0.");
            // 0.00123 has the digits "123" and the exponent -3, so two zeros follow the point.
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text.append(digits);
        } else if (static_cast<std::size_t>(exponent) + 1 >= count) {
            // A whole number: its exact digits (the shortest ones and zeros would name another float).
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            text.append(whole);
        } else {
            // The point falls inside the digits: 12.5 has "125" and the exponent 1, so two digits
            // go before it.
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            text.append(digits, 0, whole);
            text.push_back('.');
            text.append(digits, whole, std::string::npos);
        }
    }
    // Text that does not fit is cut at `last` without any report, and no terminating zero is
    // added.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(last - first));
    std::memcpy(first, text.data(), n);
    return first + n;
}

char* PortableFloatToChars(char* first, char* last, float value) {
    char fixed[64], scientific[64];
    const char* fixedEnd = PortableFloatToChars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
    const char* scientificEnd = PortableFloatToChars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than "1e+05"
    // and becomes scientific.
    const bool useFixed = fixedEnd - fixed <= scientificEnd - scientific;
    const char* text = useFixed ? fixed : scientific;
    const std::size_t n = std::min(static_cast<std::size_t>((useFixed ? fixedEnd : scientificEnd) - text),
                                   static_cast<std::size_t>(last - first));
    std::memcpy(first, text, n);
    return first + n;
}

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value) {
    return ReadFloat(first, last, value);
}
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value) {
    return ReadFloat(first, last, value);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// Only the end pointer is passed on, not the error code, so the caller must bring a large enough
// buffer.
char* FloatToChars(char* first, char* last, float value, std::chars_format format) {
    return std::to_chars(first, last, value, format).ptr;
}
char* FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value).ptr; }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else
char* FloatToChars(char* first, char* last, float value, std::chars_format format) {
    return PortableFloatToChars(first, last, value, format);
}
char* FloatToChars(char* first, char* last, float value) { return PortableFloatToChars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return PortableFloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return PortableFloatFromChars(first, last, value);
}
#endif


}  // namespace engine
