/*
 * Checks the text that variables of several kinds give for their value. A table pairs a deferred
 * conversion with the exact text expected, and the parameterized test runs one conversion per case
 * on a new variable. A separate test covers a value written after the start value was set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "framework/bool_variable.h"
#include "framework/color_variable.h"
#include "framework/float_variable.h"
#include "framework/int_variable.h"
#include "framework/vector2_int_variable.h"
#include "framework/vector2_variable.h"
#include "framework/vector3_variable.h"

namespace framework::testing {
namespace {

// The text of a fresh variable of kind V with this start value (read through its lazy Init).
template <class V, class T>
std::function<std::string()> TextOf(T start) {
    // Captures start by value, because the returned function runs long after TextOf has ended.
    return [start] {
        V variable;
        variable.SetStartValue(start);
        return variable.ValueToString();
    };
}

struct TextCase {
    const char* what;
    std::function<std::string()> text;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

class ValueToStringTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueToStringTest, GivesTheTextFormOfTheKind) {
    EXPECT_EQ(GetParam().text(), GetParam().expected);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Floats use the shortest text that reads back as the same value, so 0.1f gives 0.1. Colors have
// three decimals and float vectors two: 0.125 is an exact tie and gives 0.13, while 2.675f is
// stored just below 2.675 and gives 2.67. A negative value that rounds to zero loses its sign, as
// -0.004 gives 0.00.
const TextCase kTextCases[] = {
    {"bool true", TextOf<BoolVariable>(true), "True"},
    {"bool false", TextOf<BoolVariable>(false), "False"},
    {"int negative", TextOf<IntVariable>(int32_t{-42}), "-42"},
    {"int smallest", TextOf<IntVariable>(std::numeric_limits<int32_t>::min()), "-2147483648"},
    {"float shortest", TextOf<FloatVariable>(0.1f), "0.1"},
    {"float whole", TextOf<FloatVariable>(100.0f), "100"},
    {"float large", TextOf<FloatVariable>(1e20f), "1e+20"},
    {"float NaN", TextOf<FloatVariable>(std::nanf("")), "NaN"},
    {"float infinity", TextOf<FloatVariable>(kInf), "Infinity"},
    {"float minus infinity", TextOf<FloatVariable>(-kInf), "-Infinity"},
    {"color", TextOf<ColorVariable>(engine::Color{1.0f, 0.0f, 0.5f, 1.0f}),
     "RGBA(1.000, 0.000, 0.500, 1.000)"},
    // 0.0625 is an exact tie and rounds away from zero; 0.9995f is stored just below 0.9995.
    {"color rounding", TextOf<ColorVariable>(engine::Color{0.0625f, 0.9995f, -0.0001f, 0.25f}),
     "RGBA(0.063, 0.999, 0.000, 0.250)"},
    {"vector2", TextOf<Vector2Variable>(engine::Vector2{1.0f, 2.0f}), "(1.00, 2.00)"},
    {"vector2 ties away from zero", TextOf<Vector2Variable>(engine::Vector2{0.125f, -0.125f}),
     "(0.13, -0.13)"},
    {"vector2int", TextOf<Vector2IntVariable>(engine::Vector2Int{1, -2}), "(1, -2)"},
    {"vector3", TextOf<Vector3Variable>(engine::Vector3{1.0f, 2.0f, 3.0f}), "(1.00, 2.00, 3.00)"},
    {"vector3 rounding", TextOf<Vector3Variable>(engine::Vector3{-0.004f, 2.675f, 1e6f}),
     "(0.00, 2.67, 1000000.00)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValueToStringTest, ::testing::ValuesIn(kTextCases));

TEST(ValueToStringWrittenTest, ShowsTheWrittenValueNotTheStartValue) {
    Vector2IntVariable variable;
    variable.SetStartValue({1, 1});
    // Written before the text is first read: the start value (1, 1) must not come back over (7, 8)
    // when ValueToString runs.
    variable.SetValue({7, 8});
    EXPECT_EQ(variable.ValueToString(), "(7, 8)");
}

}  // namespace
}  // namespace framework::testing
