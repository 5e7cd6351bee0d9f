/*
 * Runs add, subtract, multiply and divide on int and float variables from tables of operands and
 * expected results. Each row sets a start value, subscribes a listener, applies one operation
 * through a constant reference, then compares both the stored value and the raised one. Int
 * results wrap at 32 bits and division by zero throws, while float results follow IEEE rules,
 * including infinity and NaN. Listeners are attached before the operation, because they must
 * witness its raise.
 */
#include "framework/numeric_struct_variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/float_reference.h"
#include "framework/float_variable.h"
#include "framework/int_reference.h"
#include "framework/int_variable.h"
#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

enum class Op { Add, Subtract, Multiply, Divide };

// Picks the member function for op, which lets one table drive all four operations for both the
// int and the float variable.
template <class Variable, class Reference>
void Apply(Variable& variable, Op op, const Reference& operand) {
    switch (op) {
        case Op::Add:
            return variable.Add(operand);
        case Op::Subtract:
            return variable.Subtract(operand);
        case Op::Multiply:
            return variable.Multiply(operand);
        case Op::Divide:
            return variable.Divide(operand);
    }
}

IntReference IntConstant(int32_t value) {
    IntReference reference;
    reference.constantValue = value;
    return reference;
}

FloatReference FloatConstant(float value) {
    FloatReference reference;
    reference.constantValue = value;
    return reference;
}

struct IntCase {
    const char* what;
    int32_t own;
    Op op;
    int32_t operand;
    int32_t result;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.what;
}

class IntArithmeticTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntArithmeticTest, StoresTheWrappedResultAndRaisesItOnce) {
    const IntCase& c = GetParam();
    CallLog log;
    IntVariable variable;
    variable.SetStartValue(c.own);  // the operation's own read runs the lazy Init
    Probe<int32_t> probe{log, "p"};
    variable.AddListener(probe.AsAction());

    Apply(variable, c.op, IntConstant(c.operand));
    EXPECT_EQ(variable.Value(), c.result);
    // Matching the whole log proves a single raise that carried the stored result: 40 + 2 must
    // leave just "A:p(42)".
    EXPECT_THAT(log.calls, ElementsAre("A:p(" + std::to_string(c.result) + ")"));
}

// Wrapping is modulo 2^32: 65536 * 65536 is 4294967296, whose low 32 bits are 0, and the largest
// value times two is 4294967294, which reads as -2 when signed. The smallest divided by -1 would
// be 2147483648, one above the largest, so it wraps back to the smallest. Plain signed arithmetic
// is undefined in C++ for such overflows.
const IntCase kIntCases[] = {
    {"add", 40, Op::Add, 2, 42},
    {"add past the largest wraps to the smallest", kMax, Op::Add, 1, kMin},
    {"subtract below zero", 5, Op::Subtract, 7, -2},
    {"subtract past the smallest wraps to the largest", kMin, Op::Subtract, 1, kMax},
    {"multiply", -6, Op::Multiply, 7, -42},
    {"multiply overflow keeps the low 32 bits", 65536, Op::Multiply, 65536, 0},
    {"multiply the largest by two", kMax, Op::Multiply, 2, -2},
    {"divide truncates", 7, Op::Divide, 2, 3},
    {"divide by a negative truncates towards zero", 7, Op::Divide, -2, -3},
    {"divide a negative truncates towards zero", -7, Op::Divide, 2, -3},
    {"the smallest divided by -1 wraps to itself", kMin, Op::Divide, -1, kMin},
    {"divide by -1 negates", 9, Op::Divide, -1, -9},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntArithmeticTest, ::testing::ValuesIn(kIntCases));

TEST(IntArithmeticFailureTest, DivideByZeroThrowsBeforeStoringOrRaising) {
    CallLog log;
    IntVariable variable;
    variable.SetName("_laps");
    // Stored before the probe subscribes, so this assignment leaves no log entry and an empty log
    // at the end means that Divide raised nothing.
    variable.SetValue(7);
    Probe<int32_t> probe{log, "p"};
    variable.AddListener(probe.AsAction());

    try {
        variable.Divide(IntConstant(0));
        FAIL() << "expected a division-by-zero error";
    } catch (const std::domain_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("division by zero"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("_laps"));
    }
    EXPECT_EQ(variable.Value(), 7);
    EXPECT_THAT(log.calls, IsEmpty());
}

struct FloatCase {
    const char* what;
    float own;
    Op op;
    float operand;
    float result;  // NaN: expect NaN
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.what;
}

class FloatArithmeticTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatArithmeticTest, StoresTheIeeeResultAndRaisesIt) {
    const FloatCase& c = GetParam();
    FloatVariable variable;
    variable.SetStartValue(c.own);
    int raises = 0;
    float raised = 0.0f;
    // Keeps a count and the raw float rather than a log line, since text could round the value and
    // NaN needs its own check.
    struct Counter {
        int* raises;
        float* raised;
        void On(float v) {
            ++*raises;
            *raised = v;
        }
    } counter{&raises, &raised};
    variable.AddListener(engine::Action<float>::Of<&Counter::On>(&counter));

    Apply(variable, c.op, FloatConstant(c.operand));
    EXPECT_EQ(raises, 1);
    // NaN compares unequal to itself, so EXPECT_EQ could not pass for the zero by zero row.
    if (std::isnan(c.result)) {
        EXPECT_TRUE(std::isnan(variable.Value()));
        EXPECT_TRUE(std::isnan(raised));
    } else {
        EXPECT_EQ(variable.Value(), c.result);
        EXPECT_EQ(raised, c.result);
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The finite operands and results are exact in binary, such as 1.0 / 8.0 = 0.125, so the test
// compares them without a tolerance.
const FloatCase kFloatCases[] = {
    {"add", 1.5f, Op::Add, 2.25f, 3.75f},
    {"subtract", 1.0f, Op::Subtract, 0.25f, 0.75f},
    {"multiply", -1.5f, Op::Multiply, 4.0f, -6.0f},
    {"divide", 1.0f, Op::Divide, 8.0f, 0.125f},
    {"divide by zero gives infinity", 1.0f, Op::Divide, 0.0f, kInf},
    {"divide a negative by zero gives minus infinity", -1.0f, Op::Divide, 0.0f, -kInf},
    {"zero by zero gives NaN", 0.0f, Op::Divide, 0.0f, std::numeric_limits<float>::quiet_NaN()},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloatArithmeticTest, ::testing::ValuesIn(kFloatCases));

}  // namespace
}  // namespace framework::testing
