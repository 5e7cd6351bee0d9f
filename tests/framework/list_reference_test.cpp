/*
 * Checks that a list reference reads from and writes to the source its type selects: a constant,
 * an asset or an instance. The fixture gives each source a different single string, so the value
 * read back identifies the source, and a write of {"new"} is then looked for in all three. A
 * listener on the asset records removals. The remaining tests use the returned list as an alias of
 * the source and force a type outside the enumeration.
 */
#include "framework/list_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/list_collection.h"
#include "framework/list_instance.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

class NameList final : public ListCollection<std::string> {};
class NameInstance final : public ListInstance<std::string> {};
class NameReference final : public ListReference<std::string> {};

// One reference wired to all three sources, so each case shows which one it touched; removals
// announced by the asset are recorded.
struct ReferenceFixture {
    NameList asset;
    NameInstance instance;
    NameReference reference;
    Names removed;

    void OnRemove(const std::string& item) { removed.push_back(item); }

    ReferenceFixture() {
        asset.baseCollection = {"asset"};
        // Subscribed after the base contents are set, so removed holds just what a test's own
        // write displaces. The listener keeps this, so a fixture must not be copied or moved.
        asset.AddOnRemoveListener(
            engine::Action<std::string>::Of<&ReferenceFixture::OnRemove>(this));
        instance.listName = "names";
        instance.value = {"instance"};
        reference.constantValue = {"constant"};
        reference.asset = &asset;
        reference.instance = &instance;
    }
};

struct SourceCase {
    ReferenceType type;
    const char* read;
    // After writing {"new"}: the three sources and the removals the asset announced.
    Names constant;
    Names asset;
    Names instance;
    Names removed;
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    // Indexed by the enumerator's numeric value, so the names must follow the enumeration's order.
    constexpr const char* kNames[] = {"Constant", "Asset", "Instance"};
    *os << kNames[static_cast<int>(c.type)];
}

class ListReferenceSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ListReferenceSourceTest, ReadsAndWritesTheChosenListOnly) {
    const SourceCase& c = GetParam();
    ReferenceFixture f;
    f.reference.variableType = c.type;
    EXPECT_THAT(f.reference.Value(), ElementsAre(c.read));

    // In the Asset row this replaces {"asset"} with {"new"} and the asset announces "asset" as
    // removed; the other two rows leave removed empty.
    f.reference.SetValue({"new"});
    EXPECT_EQ(f.reference.constantValue, c.constant);
    EXPECT_EQ(f.asset.Value(), c.asset);
    EXPECT_EQ(f.instance.Value(), c.instance);
    EXPECT_EQ(f.removed, c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListReferenceSourceTest,
    ::testing::Values(
        SourceCase{ReferenceType::Constant, "constant", {"new"}, {"asset"}, {"instance"}, {}},
        SourceCase{ReferenceType::Asset, "asset", {"constant"}, {"new"}, {"instance"}, {"asset"}},
        SourceCase{ReferenceType::Instance, "instance", {"constant"}, {"asset"}, {"new"}, {}}));

TEST(ListReferenceTest, ValueIsTheChosenListItself) {
    ReferenceFixture f;
    f.reference.variableType = ReferenceType::Asset;
    // Value gives a reference to the source's own list, so pushing here lengthens the asset; a
    // returned copy would leave it at one element.
    f.reference.Value().push_back("pushed");
    EXPECT_THAT(f.asset.Value(), ElementsAre("asset", "pushed"));
    f.reference.variableType = ReferenceType::Instance;
    f.reference.Value().clear();
    EXPECT_THAT(f.instance.value, IsEmpty());
}

TEST(ListReferenceTest, AnUnknownTypeFailsWithVariableTypeNullAndChangesNothing) {
    ReferenceFixture f;
    f.reference.variableType = static_cast<ReferenceType>(3);
    // Gives the exception's text, or "no failure" when the operation returns, so a missing throw
    // appears as a string mismatch.
    const auto message = [](auto&& operation) -> std::string {
        try {
            operation();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_EQ(message([&] { f.reference.Value(); }), "VariableType null");
    EXPECT_EQ(message([&] { f.reference.SetValue({"new"}); }), "VariableType null");
    EXPECT_THAT(f.reference.constantValue, ElementsAre("constant"));
    EXPECT_THAT(f.instance.value, ElementsAre("instance"));
    EXPECT_THAT(f.asset.Value(), ElementsAre("asset"));
    EXPECT_THAT(f.removed, IsEmpty());
}

}  // namespace
}  // namespace framework::testing
