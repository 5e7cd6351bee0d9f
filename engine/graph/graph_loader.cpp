/*
 * Builds a graph from parsed JSON in two passes, nodes first and connections second, so a
 * connection may name any node wherever it stands in the list. The first pass also fills an index
 * from each id to the node's position in the graph, and the second resolves connection ends
 * through it. Duplicates and wrong directions are checked here, ahead of the graph's own checks,
 * so that the error can point at the JSON member instead of surfacing as a std::invalid_argument.
 */
#include "engine/graph/graph_loader.h"

#include <initializer_list>
#include <map>
#include <string_view>

namespace engine {
namespace {

using NodeIndex = std::map<std::string, size_t, std::less<>>;

// Appending rather than chaining operator+ keeps GCC 12's -Wrestrict quiet at -O3.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

const nlohmann::json& EmptyObject() {
    // Static, so the returned reference stays valid after the call.
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

void ReadPorts(const JsonReader& node, std::string_view member, NodePort::Direction direction,
               Node& out) {
    const auto list = node.OptionalMember(member);
    if (!list) return;
    for (size_t i = 0; i < list->Size(); ++i) {
        const JsonReader entry = list->At(i);
        std::string name = entry.String();
        if (name.empty()) entry.Fail("a port needs a name");
        // GetPort looks through inputs and outputs alike, so a name can't serve both directions,
        // and it also clashes with ports the kind's factory has already added.
        if (out.GetPort(name))
            entry.Fail(Cat({"the node has a port named ", Quoted(name), " already"}));
        if (direction == NodePort::Direction::Input) {
            out.AddInput(std::move(name));
        } else {
            out.AddOutput(std::move(name));
        }
    }
}

void ReadNode(const JsonReader& entry, const NodeKinds& kinds, NodeIndex& ids, NodeGraph& out) {
    entry.ExpectOnly({"id", "kind", "fields", "inputs", "outputs"});
    const JsonReader idMember = entry.Member("id");
    std::string id = idMember.String();
    if (id.empty()) idMember.Fail("a node needs an id");
    // The message points at the earlier node by its index: a second "start" after one in first
    // place reports $.nodes[0].
    if (auto it = ids.find(id); it != ids.end())
        idMember.Fail(
            Cat({"the id ", Quoted(id), " is taken by $.nodes[", std::to_string(it->second), "]"}));
    const JsonReader kindMember = entry.Member("kind");
    const std::string kind = kindMember.String();
    const NodeKinds::Factory* factory = kinds.Find(kind);
    if (!factory)
        kindMember.Fail(Cat({"unknown node kind ", Quoted(kind), " (known: ", kinds.Names(), ")"}));
    const auto fields = entry.OptionalMember("fields");
    if (fields && !fields->Json().is_object())
        fields->Fail("must be an object of the node's fields");
    // A node without "fields" still goes through its factory, reading an empty object whose path
    // ends in ".fields", so errors about it name a sensible place.
    std::unique_ptr<Node> node = (*factory)(
        fields ? *fields : JsonReader(EmptyObject(), entry.File(), entry.Path() + ".fields"));
    ReadPorts(entry, "inputs", NodePort::Direction::Input, *node);
    ReadPorts(entry, "outputs", NodePort::Direction::Output, *node);
    // The node count before AddNode is the index the new node will get, 0 for the first. This must
    // stay ahead of the next line, which changes the count and moves the id away.
    ids.emplace(id, out.Nodes().size());
    out.AddNode(std::move(id), std::move(node));
}

NodePort& ReadEnd(const JsonReader& end, const NodeIndex& ids, const NodeGraph& graph,
                  NodePort::Direction direction) {
    end.ExpectOnly({"node", "port"});
    const JsonReader nodeMember = end.Member("node");
    const std::string id = nodeMember.String();
    const auto it = ids.find(id);
    if (it == ids.end()) nodeMember.Fail(Cat({"no node has the id ", Quoted(id)}));
    const JsonReader portMember = end.Member("port");
    const std::string name = portMember.String();
    // The stored position is still right because loading only appends nodes and never removes or
    // reorders them.
    NodePort* port = graph.Nodes()[it->second]->GetPort(name);
    if (!port) portMember.Fail(Cat({"node ", Quoted(id), " has no port named ", Quoted(name)}));
    if (direction == NodePort::Direction::Output && !port->IsOutput())
        portMember.Fail(Cat({Quoted(name), " of node ", Quoted(id),
                             " is an input; a connection starts at an output"}));
    if (direction == NodePort::Direction::Input && !port->IsInput())
        portMember.Fail(Cat({Quoted(name), " of node ", Quoted(id),
                             " is an output; a connection ends at an input"}));
    return *port;
}

void ReadConnection(const JsonReader& entry, const NodeIndex& ids, NodeGraph& graph) {
    entry.ExpectOnly({"from", "to"});
    NodePort& from = ReadEnd(entry.Member("from"), ids, graph, NodePort::Direction::Output);
    NodePort& to = ReadEnd(entry.Member("to"), ids, graph, NodePort::Direction::Input);
    // Looking at the output's list is enough, since Connect records a link on both ends.
    for (const NodePort* linked : from.Connections())
        if (linked == &to) entry.Fail("the two ports are connected already");
    graph.Connect(from, to);
}

void Read(const JsonReader& json, const NodeKinds& kinds, NodeGraph& out) {
    NodeIndex ids;
    json.ExpectOnly({"nodes", "connections"});
    const JsonReader nodes = json.Member("nodes");
    // All nodes must be read before the first connection, or links to later nodes would fail as
    // unknown ids.
    for (size_t i = 0; i < nodes.Size(); ++i) ReadNode(nodes.At(i), kinds, ids, out);
    const auto connections = json.OptionalMember("connections");
    if (!connections) return;
    for (size_t i = 0; i < connections->Size(); ++i) ReadConnection(connections->At(i), ids, out);
}

}  // namespace

void LoadGraph(const JsonReader& json, const NodeKinds& kinds, NodeGraph& out) {
    out.Clear();
    try {
        Read(json, kinds, out);
    } catch (...) {
        // Nodes read before the failure are already in the graph, so they are dropped before the
        // same exception goes on to the caller.
        out.Clear();
        throw;
    }
}

void LoadGraphFile(const std::string& path, const NodeKinds& kinds, NodeGraph& out) {
    const nlohmann::json doc = ReadJsonFile(path);
    LoadGraph(JsonReader(doc, path), kinds, out);
}

}  // namespace engine
