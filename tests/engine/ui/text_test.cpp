/*
 * Checks how a Text component cuts its string into runs, pieces of text with one font size, when
 * the string carries size tags. A table of sources and expected runs drives the parameterized
 * test, and Describe flattens the runs into strings that the matchers can compare and print. The
 * remaining tests change the font size, the rich text switch or the text itself and look at the
 * runs again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// "text@size" for each run, with the base size 36.
std::vector<std::string> Describe(const Text& text) {
    std::vector<std::string> out;
    // The size is cut to a whole number, so 36.0f becomes "36" and a run reads "3@36".
    for (const Text::Run& run : text.Runs())
        out.push_back(std::string(run.text).append("@").append(
            std::to_string(static_cast<int>(run.fontSize))));
    return out;
}

struct MarkupCase {
    const char* source;
    std::vector<std::string> runs;
};

// gtest finds this by argument-dependent lookup, so a failing case is named by its source string.
void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.source;
}

class TextMarkupTest : public UiTest, public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(TextMarkupTest, SizeTagsCutTheTextIntoSizedRuns) {
    auto& text = Create("label").AddComponent<Text>();
    text.SetFontSize(36);
    text.SetText(GetParam().source);
    EXPECT_THAT(Describe(text), ElementsAreArray(GetParam().runs));
    EXPECT_EQ(text.GetText(), GetParam().source);  // the markup stays in the text itself
}

// Sizes nest: in "a<size=50>b<size=20>c</size>d</size>e" the first closing tag goes back to 50 for
// d and the second to the base 36 for e. A size that is empty, not a number or negative leaves its
// tag in the run as plain text.
INSTANTIATE_TEST_SUITE_P(
    Markup, TextMarkupTest,
    ::testing::Values(MarkupCase{"3<size=100>.00</size>", {"3@36", ".00@100"}},
                      MarkupCase{"2<size=64>.100</size>", {"2@36", ".100@64"}},
                      MarkupCase{"01 Player", {"01 Player@36"}}, MarkupCase{"", {}},
                      MarkupCase{"a<size=50>b<size=20>c</size>d</size>e",
                                 {"a@36", "b@50", "c@20", "d@50", "e@36"}},
                      MarkupCase{"<size=80>GO</size>", {"GO@80"}},
                      MarkupCase{"a<size=10>b", {"a@36", "b@10"}},  // never closed
                      MarkupCase{"x</size>y", {"x</size>y@36"}},    // nothing to close
                      MarkupCase{"<size=>x<size=big>y<size=-4>z",
                                 {"<size=>x<size=big>y<size=-4>z@36"}},
                      MarkupCase{"<b>bold</b> <size=40", {"<b>bold</b> <size=40@36"}},
                      MarkupCase{"1 < 2<size=30>!</size>", {"1 < 2@36", "!@30"}}));

TEST_F(UiTest, RunsFollowTheFontSizeAndTheRichTextSwitch) {
    auto& text = Create("label").AddComponent<Text>();
    text.SetText("9<size=100>.50</size>");
    // Set after the text, so the untagged run has to take up 48 while the tagged one keeps its own
    // 100.
    text.SetFontSize(48);
    EXPECT_THAT(Describe(text), ElementsAre("9@48", ".50@100"));
    text.SetRichText(false);
    EXPECT_THAT(Describe(text), ElementsAre("9<size=100>.50</size>@48"));
}

TEST_F(UiTest, RunsOfANewTextDoNotPointIntoTheOldOne) {
    auto& text = Create("label").AddComponent<Text>();
    text.SetText("1<size=100>.00</size>");
    text.SetText("a much longer text that cannot fit the old storage <size=20>at all</size>");
    EXPECT_THAT(Describe(text),
                ElementsAre("a much longer text that cannot fit the old storage @36", "at all@20"));
}

}  // namespace
}  // namespace engine::testing
