/*
 * Exercises a variable that holds a pointer to a dialogue node: its first read, its notifications
 * and its text form. The fixture's graph owns two nodes of different kinds, and the variable
 * merely points at them.
 */
#include "dialogue/dialogue_node_variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogue/dialogue_graph.h"
#include "dialogue/event_node.h"
#include "dialogue/text_node.h"
#include "engine/core/delegate.h"

namespace dialogue::testing {
namespace {

using ::testing::ElementsAre;

// The values a variable was raised with, in order.
struct Writes {
    std::vector<DialogueNode*> seen;
    void Add(DialogueNode* node) { seen.push_back(node); }
};

class DialogueNodeVariableTest : public ::testing::Test {
protected:
    DialogueGraph graph;
    // AddNode returns the base node type; the cast is valid because the object just passed in is a
    // text node.
    DialogueNode& greet =
        static_cast<DialogueNode&>(graph.AddNode("greet", std::make_unique<TextNode>()));
    DialogueNode& pass =
        static_cast<DialogueNode&>(graph.AddNode("pass", std::make_unique<EventNode>()));
    DialogueNodeVariable variable;
};

TEST_F(DialogueNodeVariableTest, FirstReadWithoutAWriteIsNoneWhateverTheStartValue) {
    // The start value is set yet never shows: without a SetValue call, both reads give null.
    variable.SetStartValue(&greet);
    EXPECT_EQ(variable.Value(), nullptr);
    EXPECT_EQ(variable.Value(), nullptr);
}

TEST_F(DialogueNodeVariableTest, WritesAreKeptAndRaised) {
    Writes writes;
    variable.AddListener(engine::Action<DialogueNode*>::Of<&Writes::Add>(&writes));
    variable.SetValue(&greet);
    // Writing the same node again must still notify, so the listener sees greet twice.
    variable.SetValue(&greet);
    variable.SetValue(&pass);
    EXPECT_EQ(variable.Value(), &pass);
    EXPECT_THAT(writes.seen, ElementsAre(&greet, &greet, &pass));
}

TEST_F(DialogueNodeVariableTest, TextNamesTheNodeAndItsKind) {
    EXPECT_EQ(variable.ValueToString(), "null");
    variable.SetValue(&greet);
    EXPECT_EQ(variable.ValueToString(), "greet (TextNode)");
    variable.SetValue(&pass);
    EXPECT_EQ(variable.ValueToString(), "pass (EventNode)");
}

}  // namespace
}  // namespace dialogue::testing
