/*
 * Pins down when a variable takes its start value and what a write sets off. The lazy cases run
 * short scripts of reads, writes and start-value changes on a variable that counts its Init calls.
 * The write tests subscribe probes that log each call, and so fix the order of the groups, the
 * effect of writing from inside a raise, and that the value is stored before the first subscriber
 * runs.
 */
#include "framework/variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/float_variable.h"
#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;

// Counts how often the first-read initialisation runs.
class CountingFloatVariable final : public NumericStructVariable<float> {
public:
    // Mutable because Init is const: it runs from within a read.
    mutable int initCalls = 0;

protected:
    float Init() const override {
        ++initCalls;
        // The base still supplies the value, so counting does not change what a first read
        // returns.
        return NumericStructVariable::Init();
    }
};

// Steps: "r" reads, "w<v>" writes v, "s<v>" sets a new start value. The start value is 5.
struct LazyCase {
    const char* what;
    std::vector<std::string> steps;
    std::vector<float> reads;
    int initCalls;
};

void PrintTo(const LazyCase& c, std::ostream* os) {
    *os << c.what;
}

class VariableLazyInitTest : public ::testing::TestWithParam<LazyCase> {};

TEST_P(VariableLazyInitTest, FirstReadTakesTheStartValueUnlessWrittenBefore) {
    CountingFloatVariable variable;
    variable.SetStartValue(5.0f);
    std::vector<float> reads;
    for (const std::string& step : GetParam().steps) {
        if (step == "r") {
            reads.push_back(variable.Value());
        } else if (step[0] == 'w') {
            // substr(1) drops the letter, so "w3" writes 3.
            variable.SetValue(std::stof(step.substr(1)));
        } else {
            variable.SetStartValue(std::stof(step.substr(1)));
        }
    }
    EXPECT_EQ(reads, GetParam().reads);
    EXPECT_EQ(variable.initCalls, GetParam().initCalls);
}

// In the last row the first read fixes 5 and counts one Init; the later "s9" changes only the
// start value, so the second read is 5 again.
const LazyCase kLazyCases[] = {
    {"later reads do not initialise again", {"r", "r"}, {5.0f, 5.0f}, 1},
    {"a write before any read means Init never runs", {"w3", "r", "r"}, {3.0f, 3.0f}, 0},
    {"a write after a read wins", {"r", "w3", "r"}, {5.0f, 3.0f}, 1},
    {"the start value is not consulted after a write", {"w3", "s9", "r"}, {3.0f}, 0},
    {"nor after the first read", {"r", "s9", "r"}, {5.0f, 5.0f}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, VariableLazyInitTest, ::testing::ValuesIn(kLazyCases));

// The expected order is typed before plain and listeners before actions. The probes are added in
// the reverse order, so the order cannot come from subscribing.
TEST(VariableWriteTest, EveryWriteRaisesTheFourGroupsAlsoWithAnUnchangedValue) {
    CallLog log;
    FloatVariable speed;
    Probe<float> typed{log, "t"};
    Probe<> plain{log, "p"};
    speed.AddListener(plain.AsAction());
    speed.AddListener(typed.AsAction());
    speed.AddListener(plain.AsListener());
    speed.AddListener(typed.AsListener());
    // Subscribers already read the new value.
    typed.then = [&] { log.Add("value " + speed.ValueToString()); };

    speed.SetValue(3.0f);
    speed.SetValue(3.0f);
    const std::vector<std::string> one = {"L:t(3)", "value 3", "A:t(3)", "value 3", "L:p", "A:p"};
    std::vector<std::string> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(log.calls, two);
}

// Writes value + 1 from inside the raise until the value reaches 3.
struct Escalator {
    FloatVariable* variable;
    std::vector<float> seen;
    void OnValue(float v) {
        seen.push_back(v);
        // The bound ends the recursion: writing 1 leads to 2, then 3, where no further write
        // follows.
        if (v < 3.0f) variable->SetValue(v + 1.0f);
    }
};

TEST(VariableWriteTest, ANestedWriteRaisesAgainAndTheLastWrittenValueStays) {
    CallLog log;
    FloatVariable variable;
    Escalator escalator{&variable, {}};
    Probe<float> later{log, "later"};
    // The escalator subscribes before the later probe and is called before it. So the raise for 3
    // reaches the probe first, then the waiting raises for 2 and 1 go on.
    variable.AddListener(engine::Action<float>::Of<&Escalator::OnValue>(&escalator));
    variable.AddListener(later.AsAction());

    variable.SetValue(1.0f);
    EXPECT_THAT(escalator.seen, ElementsAre(1.0f, 2.0f, 3.0f));
    // Each raise, once its nested raise returns, goes on with its own argument.
    EXPECT_THAT(log.calls, ElementsAre("A:later(3)", "A:later(2)", "A:later(1)"));
    EXPECT_EQ(variable.Value(), 3.0f);
}

TEST(VariableWriteTest, AFailingSubscriberFindsTheValueAlreadyStored) {
    CallLog log;
    FloatVariable variable;
    variable.SetStartValue(1.0f);
    Probe<float> thrower{log, "x"};
    thrower.then = [] { throw std::runtime_error("boom"); };
    variable.AddListener(thrower.AsListener());
    // The exception passes through SetValue to the caller, yet the read below gives 8 and not the
    // start value 1.
    EXPECT_THROW(variable.SetValue(8.0f), std::runtime_error);
    EXPECT_EQ(variable.Value(), 8.0f);
}

}  // namespace
}  // namespace framework::testing
