#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace redline_testing {

/// A valid test name from free text: letters and digits stay, a minus sign at the start of a word
/// reads "minus", and every other run of characters becomes one underscore ("-0.5 at 2" is
/// "minus0_5_at_2", "--races 1-7" is "races_1_7").
inline std::string ParamName(std::string_view text) {
    auto alnum = [&](size_t i) {
        return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
    };
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (alnum(i)) {
            name.push_back(c);
        } else if (c == '-' && alnum(i + 1) && (i == 0 || (!alnum(i - 1) && text[i - 1] != '-'))) {
            if (!name.empty() && name.back() != '_') name.push_back('_');
            name.append("minus");
        } else if (!name.empty() && name.back() != '_') {
            name.push_back('_');
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

/// Names each case of a parameterised suite after its printed form (its PrintTo).
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return ParamName(::testing::PrintToString(info.param));
    }
};

}  // namespace redline_testing
