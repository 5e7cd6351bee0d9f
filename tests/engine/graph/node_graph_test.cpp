/*
 * Exercises NodeGraph directly, with nodes built in code. The AddNode helper gives each node an
 * input "in" plus the outputs asked for and hands it to a graph; tests then connect ports, remove
 * nodes and read values through them. Links are checked from both ends, because a connection is
 * recorded in the output and in the input and the two must agree. Refused calls are followed by
 * checks that nothing changed.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/graph/node_graph.h"

namespace engine {
namespace {

// Gives each output's name as its value, so a test can see which port was asked.
struct NamingNode : Node {
    // The std::any holds a std::string, so readers must any_cast to exactly that type.
    std::any GetValue(const NodePort& output) const override { return output.Name(); }
};

// A node with an input "in" and the outputs named, added under that id.
Node& AddNode(NodeGraph& graph, const std::string& id, std::initializer_list<const char*> outputs,
              std::unique_ptr<Node> node = std::make_unique<Node>()) {
    // Ports are added while the node is still outside any graph. "in" is taken by this line, so
    // passing it among the outputs would throw.
    node->AddInput("in");
    for (const char* name : outputs) node->AddOutput(name);
    // Ownership moves to the graph here. The reference stays good while other nodes are added,
    // since the graph holds its nodes by pointer, and ends with the node itself.
    return graph.AddNode(id, std::move(node));
}

// A name is found just by the lookup for its own direction, while GetPort finds "in" without being
// told one. The "extra" port shows that ports can still be added once a node is in a graph.
TEST(NodeGraphPortsTest, LookupByNameKeepsInputsAndOutputsApart) {
    NodeGraph graph;
    Node& node = AddNode(graph, "a", {"output 0", "output 1"});
    node.AddInput("extra");

    EXPECT_EQ(node.GetOutputPort("output 1"), node.Outputs()[1].get());
    EXPECT_EQ(node.GetOutputPort("in"), nullptr);
    // Names must match in full: "output" is the start of both outputs' names and still finds
    // nothing.
    EXPECT_EQ(node.GetOutputPort("output"), nullptr);
    EXPECT_EQ(node.GetInputPort("output 0"), nullptr);
    EXPECT_EQ(node.GetPort("in"), node.Inputs()[0].get());
    ASSERT_EQ(node.Inputs().size(), 2u);
    EXPECT_EQ(node.Inputs()[1]->Name(), "extra");
    EXPECT_TRUE(node.Inputs()[1]->IsInput());
    EXPECT_TRUE(node.Outputs()[0]->IsOutput());
    EXPECT_EQ(&node.Outputs()[0]->GetNode(), &node);
}

// Inputs and outputs share one set of names, which is what lets GetPort give a single answer.
TEST(NodeGraphPortsTest, APortNameIsUsedOncePerNodeWhateverItsDirection) {
    Node node;
    node.AddInput("in");
    EXPECT_THROW(node.AddOutput("in"), std::invalid_argument);
    EXPECT_THROW(node.AddInput("in"), std::invalid_argument);
    // The refused calls must not leave a port behind: still no output, and the one input from
    // before.
    EXPECT_TRUE(node.Outputs().empty());
    EXPECT_EQ(node.Inputs().size(), 1u);
}

// "b" goes in before "a", so sorting by id would show.
TEST(NodeGraphNodesTest, NodesKeepTheirOrderIdAndGraph) {
    NodeGraph graph("intro");
    Node& b = AddNode(graph, "b", {});
    Node& a = AddNode(graph, "a", {});
    ASSERT_EQ(graph.Nodes().size(), 2u);
    EXPECT_EQ(graph.Nodes()[0].get(), &b);
    EXPECT_EQ(graph.Nodes()[1].get(), &a);
    EXPECT_EQ(a.Id(), "a");
    EXPECT_EQ(a.Graph(), &graph);
    // A node that was never added belongs to no graph, and reports null.
    EXPECT_EQ(Node().Graph(), nullptr);
}

// Every refusal here must leave both the graph and its node as they were, as the last two lines
// check.
TEST(NodeGraphNodesTest, RefusesTakenOrEmptyIdsAndNodesOfAnotherGraph) {
    NodeGraph graph;
    NodeGraph other;
    Node& a = AddNode(graph, "a", {});
    EXPECT_THROW(graph.AddNode("a", std::make_unique<Node>()), std::invalid_argument);
    EXPECT_THROW(graph.AddNode("", std::make_unique<Node>()), std::invalid_argument);
    EXPECT_THROW(graph.AddNode("b", nullptr), std::invalid_argument);
    // The node is alive and in a graph, just not in this one, so membership has to be checked
    // before anything is unlinked.
    EXPECT_THROW(other.RemoveNode(a), std::invalid_argument);
    EXPECT_EQ(graph.Nodes().size(), 1u);
    EXPECT_EQ(a.Graph(), &graph);
}

TEST(NodeGraphConnectTest, AnOutputLeadsToSeveralInputsInTheOrderConnected) {
    NodeGraph graph;
    Node& from = AddNode(graph, "from", {"exit"});
    Node& first = AddNode(graph, "first", {});
    Node& second = AddNode(graph, "second", {});
    NodePort& exit = *from.GetOutputPort("exit");
    EXPECT_FALSE(exit.IsConnected());
    EXPECT_EQ(exit.GetConnection(0), nullptr);

    // Connected in the opposite order to the nodes' own, so that entry 0 being "second" proves the
    // order of the Connect calls counts.
    graph.Connect(exit, *second.GetInputPort("in"));
    graph.Connect(exit, *first.GetInputPort("in"));

    EXPECT_TRUE(exit.IsConnected());
    ASSERT_EQ(exit.ConnectionCount(), 2u);
    EXPECT_EQ(&exit.GetConnection(0)->GetNode(), &second);
    EXPECT_EQ(&exit.GetConnection(1)->GetNode(), &first);
    // An index one past the end gives null, as does index 0 on an unconnected port above.
    EXPECT_EQ(exit.GetConnection(2), nullptr);
    const NodePort& in = *second.GetInputPort("in");
    ASSERT_EQ(in.ConnectionCount(), 1u);
    EXPECT_EQ(in.GetConnection(0), &exit);
}

// Tries input to output, output to output, a node of another graph and a repeat. None of them may
// record the link at one end and not the other.
TEST(NodeGraphConnectTest, RefusesWrongDirectionsForeignNodesAndRepeatsWithoutHalfLinks) {
    NodeGraph graph;
    NodeGraph other;
    Node& a = AddNode(graph, "a", {"exit"});
    Node& b = AddNode(graph, "b", {"exit"});
    Node& stranger = AddNode(other, "s", {});
    NodePort& exit = *a.GetOutputPort("exit");
    NodePort& in = *b.GetInputPort("in");

    EXPECT_THROW(graph.Connect(in, exit), std::invalid_argument);
    EXPECT_THROW(graph.Connect(exit, *b.GetOutputPort("exit")), std::invalid_argument);
    EXPECT_THROW(graph.Connect(exit, *stranger.GetInputPort("in")), std::invalid_argument);
    // Checked before the valid connection is made, since afterwards a half link left by a refused
    // call would be harder to tell apart.
    EXPECT_FALSE(exit.IsConnected());
    EXPECT_FALSE(in.IsConnected());

    graph.Connect(exit, in);
    EXPECT_THROW(graph.Connect(exit, in), std::invalid_argument);
    EXPECT_EQ(exit.ConnectionCount(), 1u);
    EXPECT_EQ(in.ConnectionCount(), 1u);
}

// Entries keep their index when a neighbour is removed: "exit" led to "gone" at 0 and "kept" at 1,
// and afterwards 0 is null and 1 is still "kept". Code that walks connections must therefore
// expect null below ConnectionCount.
TEST(NodeGraphRemoveTest, ARemovedNodeLeavesADeadEntryWhereItWasConnected) {
    NodeGraph graph;
    Node& from = AddNode(graph, "from", {"exit"});
    Node& gone = AddNode(graph, "gone", {"exit"});
    Node& kept = AddNode(graph, "kept", {});
    NodePort& exit = *from.GetOutputPort("exit");
    graph.Connect(exit, *gone.GetInputPort("in"));
    graph.Connect(exit, *kept.GetInputPort("in"));
    graph.Connect(*gone.GetOutputPort("exit"), *kept.GetInputPort("in"));

    // Removal hands ownership back to the caller, with the node's own ports already unlinked and
    // its graph cleared.
    std::unique_ptr<Node> removed = graph.RemoveNode(gone);
    ASSERT_EQ(removed.get(), &gone);
    EXPECT_EQ(removed->Graph(), nullptr);
    EXPECT_FALSE(removed->GetInputPort("in")->IsConnected());
    EXPECT_FALSE(removed->GetOutputPort("exit")->IsConnected());
    removed.reset();  // the sanitizer catches any port still pointing into it

    ASSERT_EQ(graph.Nodes().size(), 2u);
    EXPECT_EQ(graph.Nodes()[1].get(), &kept);
    EXPECT_TRUE(exit.IsConnected());
    ASSERT_EQ(exit.ConnectionCount(), 2u);
    EXPECT_EQ(exit.GetConnection(0), nullptr);
    EXPECT_EQ(&exit.GetConnection(1)->GetNode(), &kept);
    const NodePort& keptIn = *kept.GetInputPort("in");
    // The same rule seen from an input: the live source stays at 0 and the removed one leaves null
    // at 1, still counted.
    ASSERT_EQ(keptIn.ConnectionCount(), 2u);
    EXPECT_EQ(keptIn.GetConnection(0), &exit);
    EXPECT_EQ(keptIn.GetConnection(1), nullptr);
}

TEST(NodeGraphRemoveTest, ARemovedNodeCanJoinAnotherGraph) {
    NodeGraph graph;
    NodeGraph other;
    Node& node = AddNode(graph, "a", {});
    // The same object moves over without a copy, and takes the id given by the new graph in place
    // of its old one.
    Node& moved = other.AddNode("b", graph.RemoveNode(node));
    EXPECT_EQ(&moved, &node);
    EXPECT_EQ(moved.Graph(), &other);
    EXPECT_EQ(moved.Id(), "b");
    EXPECT_TRUE(graph.Nodes().empty());
}

TEST(NodeGraphValueTest, AnOutputAsksItsNodeAndAnInputItsFirstSource) {
    NodeGraph graph;
    Node& source = AddNode(graph, "source", {"left", "right"}, std::make_unique<NamingNode>());
    Node& sink = AddNode(graph, "sink", {"exit"});
    Node& lonely = AddNode(graph, "lonely", {});
    // "right" is connected before "left", so the sink's input must yield "right" and pass over its
    // second source.
    graph.Connect(*source.GetOutputPort("right"), *sink.GetInputPort("in"));
    graph.Connect(*source.GetOutputPort("left"), *sink.GetInputPort("in"));

    EXPECT_EQ(std::any_cast<std::string>(source.GetOutputPort("left")->Value()), "left");
    EXPECT_EQ(std::any_cast<std::string>(sink.GetInputPort("in")->Value()), "right");
    // The sink is a plain Node, whose GetValue gives an empty std::any; so does an input with
    // nothing connected.
    EXPECT_FALSE(sink.GetOutputPort("exit")->Value().has_value());
    EXPECT_FALSE(lonely.GetInputPort("in")->Value().has_value());
}

TEST(NodeGraphValueTest, AnInputWhoseSourceWasRemovedHasNoValue) {
    NodeGraph graph;
    Node& source = AddNode(graph, "source", {"exit"}, std::make_unique<NamingNode>());
    Node& sink = AddNode(graph, "sink", {});
    graph.Connect(*source.GetOutputPort("exit"), *sink.GetInputPort("in"));
    // The returned pointer is dropped, so the node is destroyed here and the source reference must
    // not be used again. The sink's input is left with a dead entry, which reading its value must
    // cope with.
    graph.RemoveNode(source);
    EXPECT_FALSE(sink.GetInputPort("in")->Value().has_value());
}

}  // namespace
}  // namespace engine
