#pragma once

// Floating-point std::to_chars and std::from_chars for a C++ library that has only the integer
// ones (Emscripten 3.1.6's), built on the C library's exact printf and correctly rounded strtod:
// the same text as the standard's functions for the formats the game uses (fixed, scientific and
// general, with or without a precision). The charconv beside this file offers them in std.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace web_compat {

namespace detail {

template <class F>
F Parse(const char* text, char** end) {
    if constexpr (std::is_same_v<F, float>)
        return std::strtof(text, end);
    else if constexpr (std::is_same_v<F, double>)
        return std::strtod(text, end);
    else
        return std::strtold(text, end);
}

inline std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

/// printf's conversion ('e', 'f' or 'g') of value at a precision; a float goes as a double.
template <class F>
std::string Printed(char conversion, int precision, F value) {
    const char format[] = {'%',        '.', '*', std::is_same_v<F, long double> ? 'L' : 'l',
                           conversion, '\0'};
    using Argument = std::conditional_t<std::is_same_v<F, long double>, long double, double>;
    const auto argument = static_cast<Argument>(value);
    const int length = std::snprintf(nullptr, 0, format, precision, argument);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, argument);
    return text;
}

/// The fewest significant digits that read back as value, and the decimal exponent of the first.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class F>
Digits Shortest(F value) {
    std::string text;
    for (int precision = 0;; ++precision) {
        text = Printed('e', precision, value);
        if (precision + 1 >= std::numeric_limits<F>::max_digits10 ||
            Parse<F>(text.c_str(), nullptr) == value)
            break;
    }
    Digits shortest;
    std::size_t at = 0;
    if (text[at] == '-') {
        shortest.negative = true;
        ++at;
    }
    const std::size_t e = text.find('e');
    for (; at < e; ++at)
        if (text[at] != '.') shortest.digits.push_back(text[at]);
    shortest.exponent = std::atoi(text.c_str() + e + 1);
    return shortest;
}

template <class F>
std::string Scientific(const Digits& d) {
    std::string text = d.negative ? "-" : "";
    text.push_back(d.digits[0]);
    if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    text.append(d.exponent < 0 ? "e-" : "e+");
    if (magnitude < 10) text.push_back('0');
    return text.append(std::to_string(magnitude));
}

// The digits with the decimal point put in, as printf's %f writes them at their own precision.
inline std::string Placed(const Digits& d) {
    std::string text = d.negative ? "-" : "";
    if (d.exponent >= static_cast<int>(d.digits.size()) - 1)
        return text.append(d.digits).append(
            static_cast<std::size_t>(d.exponent) + 1 - d.digits.size(), '0');
    if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        return text.append(d.digits, 0, whole).append(".").append(d.digits, whole);
    }
    text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0');
    return text.append(d.digits);
}

template <class F>
std::string Fixed(F value, const Digits& d) {
    // A whole number prints all its digits, exactly, as the standard's functions do.
    if (d.exponent >= static_cast<int>(d.digits.size()) - 1) return Printed('f', 0, value);
    return Placed(d);
}

template <class F>
std::string NonFinite(F value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace detail

/// std::to_chars(first, last, value): the shortest text that reads back as value, in fixed or
/// scientific notation, whichever is shorter (fixed on a tie).
template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
    if (!std::isfinite(value)) return detail::Copy(first, last, detail::NonFinite(value));
    const detail::Digits d = detail::Shortest(value);
    std::string fixed = detail::Fixed(value, d);
    std::string scientific = detail::Scientific<F>(d);
    return detail::Copy(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

/// std::to_chars(first, last, value, format): the shortest digits that read back as value, in
/// the format's notation; general takes fixed notation for decimal exponents from -4 to 5, as
/// printf's %g does at its default precision.
template <class F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format) {
    if (!std::isfinite(value)) return detail::Copy(first, last, detail::NonFinite(value));
    const detail::Digits d = detail::Shortest(value);
    if (format == std::chars_format::fixed)
        return detail::Copy(first, last, detail::Fixed(value, d));
    if (format == std::chars_format::general && d.exponent >= -4 && d.exponent < 6)
        return detail::Copy(first, last, detail::Placed(d));
    return detail::Copy(first, last, detail::Scientific<F>(d));
}

/// std::to_chars(first, last, value, format, precision): printf's %f, %e or %g.
template <class F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format,
                             int precision) {
    if (!std::isfinite(value)) return detail::Copy(first, last, detail::NonFinite(value));
    if (precision < 0) precision = 6;
    const char conversion = format == std::chars_format::fixed        ? 'f'
                            : format == std::chars_format::scientific ? 'e'
                                                                      : 'g';
    return detail::Copy(first, last, detail::Printed(conversion, precision, value));
}

/// std::from_chars(first, last, value, format): no leading blank or plus sign; out of range
/// leaves value as it was.
template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value,
                                 std::chars_format format = std::chars_format::general) {
    const char* at = first;
    if (at < last && *at == '-') ++at;
    auto digit = [&](const char* p) { return p < last && *p >= '0' && *p <= '9'; };
    auto word = [&](const char* p, const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    const char* end = at;
    if (word(at, "inf") || word(at, "nan")) {
        end = at + 3;
        if (word(at, "infinity")) end = at + 8;
        if (word(at, "nan") && end < last && *end == '(') {
            const char* close = end + 1;
            while (close < last &&
                   (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            if (close < last && *close == ')') end = close + 1;
        }
    } else {
        bool any = false;
        while (digit(end)) {
            ++end;
            any = true;
        }
        if (end < last && *end == '.') {
            ++end;
            while (digit(end)) {
                ++end;
                any = true;
            }
        }
        if (!any) return {first, std::errc::invalid_argument};
        if (format != std::chars_format::fixed && end < last && (*end | 0x20) == 'e') {
            const char* exponent = end + 1;
            if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
            if (digit(exponent)) {
                end = exponent;
                while (digit(end)) ++end;
            } else if (format == std::chars_format::scientific) {
                return {first, std::errc::invalid_argument};
            }
        } else if (format == std::chars_format::scientific) {
            return {first, std::errc::invalid_argument};
        }
    }
    const std::string text(first, end);
    errno = 0;
    const F parsed = detail::Parse<F>(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace web_compat
