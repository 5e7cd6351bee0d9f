/*
 * Checks which bytes PrintableText passes through and which it turns into visible escapes, one
 * named case at a time.
 */
#include "progress/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace progress::testing {
namespace {

struct Shown {
    const char* name;
    // A std::string, so the NulByte case can carry its zero byte with an explicit length.
    std::string text;
    std::string printed;

    friend void PrintTo(const Shown& c, std::ostream* out) { *out << c.name; }
};

class PrintableTextShows : public ::testing::TestWithParam<Shown> {};

TEST_P(PrintableTextShows, WhatATerminalCanShowAndEscapesTheRest) {
    EXPECT_EQ(PrintableText(GetParam().text), GetParam().printed);
}

// Bytes C2 9B are U+009B, a control character, and are escaped; C2 A0 is U+00A0 and stays. F4 90
// 80 80 would be U+110000, one past the last code point, so its four bytes are escaped one by one.
// Some literals are split because a hex escape would swallow a following digit or letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextShows,
    ::testing::Values(
        Shown{"PlainPath", "/home/p/.local/share/redline", "/home/p/.local/share/redline"},
        Shown{"Letters", "Grüße €, ключ, 🏁", "Grüße €, ключ, 🏁"},
        Shown{"LineBreaksAndTabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
        Shown{"OtherControls", std::string("\x1B[31m\x07\x7F", 7), "\\x1B[31m\\x07\\x7F"},
        Shown{"NulByte", std::string("a\0b", 3), "a\\x00b"},
        Shown{"C1Control",
              "\xC2\x9B"
              "2J \xC2\xA0",
              "\\xC2\\x9B2J \xC2\xA0"},
        Shown{"StrayBytes", "\xFF\xFE\x80", "\\xFF\\xFE\\x80"},
        Shown{"CutShortAtTheEnd", "ok\xF0\x9F\x8F", "ok\\xF0\\x9F\\x8F"},
        Shown{"CutShortBeforeALetter",
              "\xE2\x82"
              "a",
              "\\xE2\\x82a"},
        Shown{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        Shown{"Overlong", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        Shown{"BeyondUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace progress::testing
