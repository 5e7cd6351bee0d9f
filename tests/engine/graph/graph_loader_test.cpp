/*
 * Feeds graph JSON to the loader and compares either the NodeGraph it fills or the exact text of
 * the AssetError it throws. In-memory cases go through Load, which parses a string and runs it
 * against the two kinds from TestKinds; a table of broken documents takes the same path over a
 * graph that already holds nodes, so the emptiness check after a failure means something. A last
 * group writes real files to a temporary directory and loads them by path, where that path takes
 * the place of the made-up name at the front of each message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/graph/graph_loader.h"

namespace engine {
namespace {

// A kind with one required field, so that field paths reach the kind's own reads.
struct LineNode : Node {
    // Filled by the "Line" factory from the member of the same name. A node without that member
    // must fail to load rather than keep the empty default.
    std::string line;
};

// Adds nothing to Node, but being a type of its own lets a dynamic_cast prove that the factory
// registered for "Mark" made the node.
struct MarkNode : Node {};

// Registration order matters here: the messages about unknown kinds list "Mark, Line" in this
// order.
NodeKinds TestKinds() {
    NodeKinds kinds;
    // Ignores its reader, so a "Mark" node loads whether or not it has a "fields" member.
    kinds.Register("Mark", [](const JsonReader&) { return std::make_unique<MarkNode>(); });
    kinds.Register("Line", [](const JsonReader& fields) {
        auto node = std::make_unique<LineNode>();
        // Both reads can throw, and the reader adds its own path to the message, such as
        // $.nodes[0].fields.line. A node with no "fields" at all is reported with that same path,
        // as a missing member.
        node->line = fields.Member("line").String();
        return node;
    });
    return kinds;
}

// Fills the caller's graph and hands the same one back, so a test can load twice into one graph.
// Malformed JSON would throw from parse, before the loader runs, which is why syntax errors are
// tested through files instead.
NodeGraph& Load(const std::string& json, NodeGraph& graph) {
    // A named local, so that the document outlives the reader made from it. The name given to the
    // reader is a label that the expected messages begin with.
    const nlohmann::json doc = nlohmann::json::parse(json);
    LoadGraph(JsonReader(doc, "graphs/x.json"), TestKinds(), graph);
    return graph;
}

// Connections are authored out of node order, so any re-sorting shows.
constexpr const char* kBranching = R"({
  "nodes": [
    {"id": "start", "kind": "Mark", "outputs": ["exit"]},
    {"id": "ask", "kind": "Line", "fields": {"line": "Ready?"}, "inputs": ["in"],
     "outputs": ["output 0", "output 1"]},
    {"id": "yes", "kind": "Line", "fields": {"line": "Go!"}, "inputs": ["in"]},
    {"id": "no", "kind": "Mark", "inputs": ["in"]}
  ],
  "connections": [
    {"from": {"node": "ask", "port": "output 1"}, "to": {"node": "no", "port": "in"}},
    {"from": {"node": "start", "port": "exit"}, "to": {"node": "ask", "port": "in"}},
    {"from": {"node": "ask", "port": "output 0"}, "to": {"node": "yes", "port": "in"}},
    {"from": {"node": "ask", "port": "output 0"}, "to": {"node": "no", "port": "in"}}
  ]
})";

// Checks the whole of kBranching: node order, the concrete type behind each kind, the fields, the
// ports and the order of connections seen from both ends.
TEST(GraphLoaderTest, LoadsNodesFieldsPortsAndConnectionsInFileOrder) {
    NodeGraph graph;
    Load(kBranching, graph);

    const auto& nodes = graph.Nodes();
    // Fatal on a wrong size, because the lines below index up to nodes[3].
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->Id(), "start");
    EXPECT_EQ(nodes[3]->Id(), "no");
    EXPECT_NE(dynamic_cast<MarkNode*>(nodes[0].get()), nullptr);
    auto* ask = dynamic_cast<LineNode*>(nodes[1].get());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->line, "Ready?");
    EXPECT_EQ(ask->Graph(), &graph);
    EXPECT_TRUE(nodes[0]->Inputs().empty());
    ASSERT_EQ(ask->Outputs().size(), 2u);
    EXPECT_EQ(ask->Outputs()[1]->Name(), "output 1");

    // Of the four connections, the third and fourth leave "output 0", for "yes" and then "no".
    // Entry 0 must therefore be nodes[2] and entry 1 nodes[3].
    const NodePort& zero = *ask->GetOutputPort("output 0");
    ASSERT_EQ(zero.ConnectionCount(), 2u);
    EXPECT_EQ(&zero.GetConnection(0)->GetNode(), nodes[2].get());
    EXPECT_EQ(&zero.GetConnection(1)->GetNode(), nodes[3].get());
    const NodePort& noIn = *nodes[3]->GetInputPort("in");
    // The input's own list follows file order too: the first connection in the file comes from
    // "output 1" and the last from "output 0". Sorting by port name would swap them.
    ASSERT_EQ(noIn.ConnectionCount(), 2u);
    EXPECT_EQ(noIn.GetConnection(0), ask->GetOutputPort("output 1"));
    EXPECT_EQ(noIn.GetConnection(1), &zero);
    EXPECT_EQ(&nodes[0]->GetOutputPort("exit")->GetConnection(0)->GetNode(), ask);
}

// The second document has one node and no "connections". Appending would give 4 + 1 = 5 nodes, so
// a size of 1 shows that the old ones went, and also that connections may be left out.
TEST(GraphLoaderTest, LoadingAgainReplacesTheGraph) {
    NodeGraph graph;
    Load(kBranching, graph);
    Load(R"({"nodes": [{"id": "only", "kind": "Mark"}]})", graph);
    ASSERT_EQ(graph.Nodes().size(), 1u);
    EXPECT_EQ(graph.Nodes()[0]->Id(), "only");
}

TEST(GraphLoaderTest, PortsAKindAddsItselfComeFirstAndCannotBeListedAgain) {
    NodeKinds kinds;
    // This factory gives its node a port before the loader sees it, so the ports listed in the
    // JSON are added behind it.
    kinds.Register("Fixed", [](const JsonReader&) {
        auto node = std::make_unique<Node>();
        node->AddInput("input");
        return node;
    });
    // Node "b" lists just "side", yet the connection ends at its "input". It resolves because port
    // names are looked up on the finished node, not in the JSON list.
    const nlohmann::json good = nlohmann::json::parse(R"({"nodes": [
        {"id": "a", "kind": "Fixed", "outputs": ["output"]},
        {"id": "b", "kind": "Fixed", "inputs": ["side"]}],
      "connections": [{"from": {"node": "a", "port": "output"}, "to": {"node": "b", "port": "input"}}]})");
    NodeGraph graph;
    LoadGraph(JsonReader(good, "g.json"), kinds, graph);
    const Node& b = *graph.Nodes()[1];
    ASSERT_EQ(b.Inputs().size(), 2u);
    EXPECT_EQ(b.Inputs()[0]->Name(), "input");
    EXPECT_EQ(b.Inputs()[1]->Name(), "side");
    EXPECT_TRUE(b.Inputs()[0]->IsConnected());

    // Lists the very name the factory has added already, which must be refused just like a repeat
    // within the file.
    const nlohmann::json twice =
        nlohmann::json::parse(R"({"nodes": [{"id": "a", "kind": "Fixed", "inputs": ["input"]}]})");
    try {
        LoadGraph(JsonReader(twice, "g.json"), kinds, graph);
        FAIL();
    } catch (const AssetError& e) {
        // The path points at the list entry, inputs[0], since the clashing port came from the
        // factory and has no place in the file.
        EXPECT_STREQ(e.what(),
                     "g.json: $.nodes[0].inputs[0]: the node has a port named \"input\" already");
    }
}

// A refused registration must leave the first one standing. Names gives registration order, not
// alphabetical order, which would put Line first; an unknown name is found as null rather than
// thrown.
TEST(GraphLoaderTest, AKindIsRegisteredOnce) {
    NodeKinds kinds = TestKinds();
    EXPECT_THROW(kinds.Register("Mark", [](const JsonReader&) { return std::make_unique<Node>(); }),
                 std::invalid_argument);
    EXPECT_EQ(kinds.Names(), "Mark, Line");
    EXPECT_EQ(kinds.Find("Nothing"), nullptr);
}

// One broken document and the full message it must give. The JSON is a std::string because many
// rows are put together at run time by TwoNodesAnd, while each message is a literal.
struct BrokenCase {
    std::string json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. It makes a failing row show its message instead of raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.message;
}

// Carries the parameter and no state; each row builds its own graph.
class GraphLoaderBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GraphLoaderBrokenTest, StopsWithOneLineNamingTheMemberAndLeavesTheGraphEmpty) {
    NodeGraph graph;
    // Loads a good graph first. Without it the final check would pass even if a failed load left
    // old nodes behind.
    Load(kBranching, graph);
    try {
        Load(GetParam().json, graph);
        // FAIL returns from the test at once, so a document that loads by mistake is reported with
        // the message it should have given.
        FAIL() << "expected: " << GetParam().message;
    } catch (const AssetError& e) {
        // Compares the full text, so rewording a message in the loader means changing its row in
        // the table. An exception of another type is not caught here and fails the test.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    // Holds for faults found late as well: in the connection rows the nodes themselves are valid,
    // and they must still be gone.
    EXPECT_TRUE(graph.Nodes().empty());
}

// Two nodes for the connection cases: "a" and "b", each with input "in" and output "exit".
std::string TwoNodesAnd(const char* connections) {
    // Leaves the root object open after "connections": so that the argument becomes its value as
    // raw JSON; the closing brace is added last.
    std::string json =
        R"({"nodes": [{"id": "a", "kind": "Mark", "inputs": ["in"], "outputs": ["exit"]}, )"
        R"({"id": "b", "kind": "Mark", "inputs": ["in"], "outputs": ["exit"]}], "connections": )";
    return json.append(connections).append("}");
}

// Paths count from zero and name the entry at fault: a third node reusing the first one's id gives
// $.nodes[2].id and points back to $.nodes[0]. Unknown members are errors, so a misspelt
// "conections" stops the load instead of quietly dropping the links. The last two rows hold JSON
// escapes that parse to real control characters; the message must escape them again to stay on one
// line. Where a row breaks one thing, the rest is kept valid so that no other fault is reported
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, GraphLoaderBrokenTest,
    ::testing::Values(
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark"}, {"id": "b", "kind": "Text"}]})",
                   "graphs/x.json: $.nodes[1].kind: unknown node kind \"Text\" (known: Mark, "
                   "Line)"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "c", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].to.node: no node has the id \"c\""},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "z", "port": "exit"},
                   "to": {"node": "b", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].from.node: no node has the id \"z\""},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "b", "port": "input"}}])"),
                   "graphs/x.json: $.connections[0].to.port: node \"b\" has no port named "
                   "\"input\""},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "in"},
                   "to": {"node": "b", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].from.port: \"in\" of node \"a\" is an "
                   "input; a connection starts at an output"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "b", "port": "exit"}}])"),
                   "graphs/x.json: $.connections[0].to.port: \"exit\" of node \"b\" is an "
                   "output; a connection ends at an input"},
        BrokenCase{TwoNodesAnd(R"([
                   {"from": {"node": "a", "port": "exit"}, "to": {"node": "b", "port": "in"}},
                   {"from": {"node": "a", "port": "exit"}, "to": {"node": "b", "port": "in"}}])"),
                   "graphs/x.json: $.connections[1]: the two ports are connected already"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark"}, {"id": "b", "kind": "Mark"},
                   {"id": "a", "kind": "Mark"}]})",
                   "graphs/x.json: $.nodes[2].id: the id \"a\" is taken by $.nodes[0]"},
        BrokenCase{R"({"nodes": [{"id": "", "kind": "Mark"}]})",
                   "graphs/x.json: $.nodes[0].id: a node needs an id"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "inputs": ["in"],
                   "outputs": ["exit", "in"]}]})",
                   "graphs/x.json: $.nodes[0].outputs[1]: the node has a port named \"in\" "
                   "already"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "outputs": [""]}]})",
                   "graphs/x.json: $.nodes[0].outputs[0]: a port needs a name"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "outputs": [3]}]})",
                   "graphs/x.json: $.nodes[0].outputs[0]: must be a string, not an integer"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "inputs": "in"}]})",
                   "graphs/x.json: $.nodes[0].inputs: must be an array, not a string"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Line", "fields": {"line": 7}}]})",
                   "graphs/x.json: $.nodes[0].fields.line: must be a string, not an integer"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Line"}]})",
                   "graphs/x.json: $.nodes[0].fields.line: missing member"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "fields": []}]})",
                   "graphs/x.json: $.nodes[0].fields: must be an object of the node's fields"},
        BrokenCase{R"({"nodes": [{"id": 1, "kind": "Mark"}]})",
                   "graphs/x.json: $.nodes[0].id: must be a string, not an integer"},
        BrokenCase{R"({"nodes": [{"id": "a"}]})", "graphs/x.json: $.nodes[0].kind: missing member"},
        BrokenCase{R"({"nodes": {"a": {"kind": "Mark"}}})",
                   "graphs/x.json: $.nodes: must be an array, not an object"},
        BrokenCase{R"({"connections": []})", "graphs/x.json: $.nodes: missing member"},
        BrokenCase{R"([])", "graphs/x.json: $: must be an object, not an array"},
        BrokenCase{TwoNodesAnd(R"([{"to": {"node": "b", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].from: missing member"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a"},
                   "to": {"node": "b", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].from.port: missing member"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark"}], "conections": []})",
                   "graphs/x.json: $: unknown member \"conections\" (known: nodes, connections)"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Mark", "output": ["exit"]}]})",
                   "graphs/x.json: $.nodes[0]: unknown member \"output\" (known: id, kind, fields, "
                   "inputs, outputs)"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "b", "port": "in"}, "label": "go"}])"),
                   "graphs/x.json: $.connections[0]: unknown member \"label\" (known: from, to)"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "b", "port": "in", "index": 0}}])"),
                   "graphs/x.json: $.connections[0].to: unknown member \"index\" (known: node, "
                   "port)"},
        BrokenCase{R"({"nodes": [{"id": "a", "kind": "Te\nxt\u001b[31m"}]})",
                   "graphs/x.json: $.nodes[0].kind: unknown node kind \"Te\\nxt\\u001b[31m\" "
                   "(known: Mark, Line)"},
        BrokenCase{TwoNodesAnd(R"([{"from": {"node": "a", "port": "exit"},
                   "to": {"node": "b\r\nc", "port": "in"}}])"),
                   "graphs/x.json: $.connections[0].to.node: no node has the id \"b\\r\\nc\""}));

// Gives each test a directory of its own and removes it afterwards, with whatever was written
// there.
class GraphLoaderFileTest : public ::testing::Test {
protected:
    // The running test's name is part of the directory, so two tests of this fixture run at the
    // same time do not overwrite or delete each other's files.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("redline_graph_loader_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the path as the string that is then passed to the loader, since the messages must
    // begin with exactly that text.
    std::string Write(const char* name, const char* text) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the path is handed out to be read.
        std::ofstream(path) << text;
        return path;
    }

    // Set in SetUp, so Write cannot be used before that, for instance from a constructor.
    std::filesystem::path dir_;
};

// Uses one graph for both loads, so the failed second load must clear the four nodes of the first.
TEST_F(GraphLoaderFileTest, LoadsAFileAndNamesItInFaults) {
    NodeGraph graph;
    LoadGraphFile(Write("good.json", kBranching), TestKinds(), graph);
    EXPECT_EQ(graph.Nodes().size(), 4u);

    // "Start" is not among the kinds of TestKinds, which makes this a fault in the content of
    // well-formed JSON.
    const std::string bad = Write("bad.json", R"({"nodes": [{"id": "a", "kind": "Start"}]})");
    try {
        LoadGraphFile(bad, TestKinds(), graph);
        FAIL();
    } catch (const AssetError& e) {
        // The directory differs between machines, so the expected message is built from the path
        // at run time.
        std::string expected = bad;
        expected.append(": $.nodes[0].kind: unknown node kind \"Start\" (known: Mark, Line)");
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_TRUE(graph.Nodes().empty());
}

TEST_F(GraphLoaderFileTest, AFileThatIsNotJsonStopsAtTheParseError) {
    NodeGraph graph;
    const std::string path = Write("broken.json", "{\"nodes\": [\n  {\"id\": \"a\",}\n]}");
    try {
        LoadGraphFile(path, TestKinds(), graph);
        FAIL();
    } catch (const AssetError& e) {
        std::string prefix = path;
        prefix.append(": $: not valid JSON: parse error at line 2");
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix. What follows the line number is left open, and the full text is printed on
        // failure.
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace engine
