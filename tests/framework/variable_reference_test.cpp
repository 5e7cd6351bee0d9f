/*
 * Checks that a reference reads and writes the one source its variableType selects, and that a
 * write raises the asset's listeners only when the asset is that source. Most cases build a
 * ReferenceFixture, whose sources start at 10, 20 and 30, so the number that comes back tells
 * which one was read. They then set variableType, work through the reference and compare the
 * sources and the call log. The type is looked up at each call, so a case may change it between
 * two writes.
 */
#include "framework/variable_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/bool_instance.h"
#include "framework/bool_reference.h"
#include "framework/bool_variable.h"
#include "framework/float_instance.h"
#include "framework/float_reference.h"
#include "framework/float_variable.h"
#include "framework/int_instance.h"
#include "framework/int_reference.h"
#include "framework/int_variable.h"
#include "probe.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One reference wired to all three sources, so each case shows which one it touched.
struct ReferenceFixture {
    CallLog log;
    IntVariable asset;
    IntInstance instance;
    IntReference reference;
    // The probe is built from log, so log has to be declared, and thereby constructed, before it.
    Probe<int32_t> probe{log, "asset"};

    ReferenceFixture() {
        asset.SetStartValue(20);
        asset.AddListener(probe.AsAction());
        instance.value = 30;
        reference.constantValue = 10;
        // The pointers aim at members of this same fixture; a copy of the fixture would still
        // point into the first one.
        reference.asset = &asset;
        reference.instance = &instance;
    }
};

// One row: the type to select, what a read then yields, and the state after the write.
struct SourceCase {
    ReferenceType type;
    int32_t read;
    // After writing 99: the three sources and the raises of the asset.
    int32_t constant;
    int32_t asset;
    int32_t instance;
    bool raised;
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    // The enum's number is the index, so the names must keep the enum's order and a case may use
    // only these three types.
    constexpr const char* kNames[] = {"Constant", "Asset", "Instance"};
    *os << kNames[static_cast<int>(c.type)];
}

class VariableReferenceSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(VariableReferenceSourceTest, ReadsAndWritesTheChosenSourceOnly) {
    const SourceCase& c = GetParam();
    ReferenceFixture f;
    f.reference.variableType = c.type;
    EXPECT_EQ(f.reference.Value(), c.read);

    f.reference.SetValue(99);
    EXPECT_EQ(f.reference.constantValue, c.constant);
    EXPECT_EQ(f.asset.Value(), c.asset);
    EXPECT_EQ(f.instance.Value(), c.instance);
    // The log has been filling since the fixture was built, so an empty one also shows that the
    // read before the write raised nothing.
    EXPECT_EQ(f.log.calls,
              c.raised ? std::vector<std::string>{"A:asset(99)"} : std::vector<std::string>{});
}

// In each row only the column of the chosen source turns to 99; the other two keep their starting
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableReferenceSourceTest,
    ::testing::Values(SourceCase{ReferenceType::Constant, 10, 99, 20, 30, false},
                      SourceCase{ReferenceType::Asset, 20, 10, 99, 30, true},
                      SourceCase{ReferenceType::Instance, 30, 10, 20, 99, false}));

TEST(VariableReferenceTest, SwitchingFromInstanceToAssetStartsRaising) {
    ReferenceFixture f;
    f.reference.variableType = ReferenceType::Instance;
    f.reference.SetValue(1);
    EXPECT_THAT(f.log.calls, IsEmpty());
    f.reference.variableType = ReferenceType::Asset;
    f.reference.SetValue(2);
    EXPECT_THAT(f.log.calls, ElementsAre("A:asset(2)"));
    // The instance still holds the first write, so the 2 went to the asset alone.
    EXPECT_EQ(f.instance.value, 1);
}

TEST(VariableReferenceTest, AnUnknownTypeFailsWithVariableTypeNullAndChangesNothing) {
    ReferenceFixture f;
    f.reference.variableType = static_cast<ReferenceType>(7);
    const auto message = [](auto&& operation) -> std::string {
        try {
            operation();
        } catch (const std::exception& e) {
            return e.what();
        }
        // A call that does not throw yields this text, so a missing exception fails the comparison
        // instead of passing unseen.
        return "no failure";
    };
    EXPECT_EQ(message([&] { f.reference.Value(); }), "VariableType null");
    EXPECT_EQ(message([&] { f.reference.SetValue(99); }), "VariableType null");
    EXPECT_EQ(f.reference.constantValue, 10);
    EXPECT_EQ(f.instance.value, 30);
    EXPECT_EQ(f.asset.Value(), 20);
    EXPECT_THAT(f.log.calls, IsEmpty());
}

TEST(VariableReferenceTest, ArithmeticReadsTheOperandBeforeItsOwnValue) {
    // A failing operand leaves the variable uninitialised: its own read never happened.
    ReferenceFixture f;
    IntVariable target;
    target.SetStartValue(1);
    // An invalid type makes the operand throw inside Add.
    f.reference.variableType = static_cast<ReferenceType>(-1);
    EXPECT_THROW(target.Add(f.reference), std::invalid_argument);
    // A new start value counts only while the variable is untouched. Had Add read target before
    // the operand, it would have settled on 1 and the 5 would be ignored.
    target.SetStartValue(5);
    EXPECT_EQ(target.Value(), 5);

    // An operand that is the variable itself reads it like any other asset.
    f.reference.variableType = ReferenceType::Asset;
    // The operand reads 20 from the asset and the asset's own value is 20 too, which gives 40.
    f.asset.Add(f.reference);
    EXPECT_EQ(f.asset.Value(), 40);
}

TEST(VariableReferenceTest, EveryKindResolvesItsOwnValueType) {
    BoolVariable flag;
    flag.SetValue(true);
    BoolReference flagRef;
    flagRef.variableType = ReferenceType::Asset;
    flagRef.asset = &flag;
    EXPECT_TRUE(flagRef.Value());

    FloatInstance rpm;
    rpm.variableName = "rpm";
    rpm.value = 6500.0f;
    FloatReference rpmRef;
    rpmRef.variableType = ReferenceType::Instance;
    rpmRef.instance = &rpm;
    EXPECT_EQ(rpmRef.Value(), 6500.0f);

    BoolInstance armed;
    armed.SetValue(true);
    EXPECT_TRUE(armed.Value());
}

}  // namespace
}  // namespace framework::testing
