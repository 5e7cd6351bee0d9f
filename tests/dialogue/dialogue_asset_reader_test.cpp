/*
 * Checks how JSON text becomes dialogue assets, and the exact error line when it can't. One suite
 * reads a shared text of events and characters into a fresh database; the other first reads the
 * good shared text, then writes one graph file to a temporary folder and loads that folder into
 * the same database. Graphs name their events and conditions, so those assets have to be there
 * before the graphs load. Small builder functions write many of the graph texts, and both suites
 * compare an AssetError's text with the file, a JSON path and the reason.
 */
#include "dialogue/dialogue_asset_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "dialogue/character.h"
#include "dialogue/dialogue_graph.h"
#include "framework/bool_variable.h"
#include "tests/param_name.h"

namespace dialogue::testing {
namespace {

namespace fs = std::filesystem;

// The graph fixture loads this text too, so the event names here are the ones the graph texts
// below refer to; renaming one breaks graph cases as well.
constexpr const char* kSharedFile = R"({
  "events": {"NextNode": "DialogueNodeEvent", "ShowText": "StringEvent",
             "ShowOptions": "DialogueOptionArrayEvent"},
  "characters": {"Ann": {"characterName": "Ann", "color": {"r": 1, "g": 0, "b": 0}}}
})";

struct FileCase {
    const char* name;
    std::string text;
    std::string message;  // after "FILE: "; empty: the file loads
};

// Prints the short name alone, so a failing row isn't listed with its whole JSON text.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

// The error line of reading the text, or empty when it loads.
std::string ReadShared(const std::string& text, engine::AssetDatabase& db) {
    // Parsing stays outside the try: a syntax slip in a table row then throws a parse error that
    // fails the test, rather than passing for a reader's message. doc is a named local so that it
    // stays alive through the read.
    const nlohmann::json doc = nlohmann::json::parse(text);
    try {
        ReadDialogueAssets(engine::JsonReader(doc, "dialogue/dialogue.json"), db);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

class SharedDialogueFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SharedDialogueFileTest, AFaultIsOneLineNamingTheFileAndPath) {
    engine::AssetDatabase db;
    const std::string error = ReadShared(GetParam().text, db);
    EXPECT_EQ(error,
              GetParam().message.empty() ? "" : "dialogue/dialogue.json: " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharedDialogueFileTest,
    ::testing::Values(
        FileCase{"the good file", kSharedFile, ""},
        FileCase{"misspelt section", R"({"event": {}})",
                 "$: unknown member \"event\" (known: events, characters)"},
        FileCase{"misspelt character member",
                 R"({"characters": {"Ann": {"characterName": "Ann", "colour": {}}}})",
                 "$.characters.Ann: unknown member \"colour\" (known: characterName, color, "
                 "sprite)"},
        FileCase{"colour with a fifth channel",
                 R"({"characters": {"Ann": {"characterName": "Ann",
                     "color": {"r": 1, "g": 0, "b": 0, "alpha": 1}}}})",
                 "$.characters.Ann.color: unknown member \"alpha\" (known: r, g, b, a)"},
        FileCase{"control characters in a kind", R"({"events": {"Next": "Node\r\u001b[K"}})",
                 "$.events.Next: unknown event kind \"Node\\r\\u001b[K\" (known: "
                 "DialogueNodeEvent, DialogueOptionArrayEvent, DialogueGraphEvent, "
                 "AudioClipEvent, StringEvent)"}),
    redline_testing::PrintedName());

// A folder of graph files read beside the shared file above.
class DialogueGraphFileTest : public ::testing::TestWithParam<FileCase> {
protected:
    // The process id keeps test programs running at the same time apart, and the counter separates
    // fixtures within one process, so a folder holds the files of one test.
    DialogueGraphFileTest()
        : folder_(fs::temp_directory_path() /
                  ("redline_dialogue_graphs_" + std::to_string(::getpid()) + "_" +
                   std::to_string(counter_++))) {
        fs::create_directories(folder_);
        // The shared text has to load before a graph does, since graph fields look up its events
        // by name. EXPECT is used because ASSERT returns from the function, which a constructor
        // doesn't allow.
        EXPECT_EQ(ReadShared(kSharedFile, db_), "");
        // Branch texts name Flag as their condition, and the shared text has no section for
        // variables, so it is added by hand.
        db_.Add<framework::BoolVariable>("Flag");
    }
    ~DialogueGraphFileTest() override { fs::remove_all(folder_); }

    std::string Write(const char* name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the loader opens the file.
        std::ofstream(path) << text;
        return path;
    }

    static inline int counter_ = 0;
    fs::path folder_;
    engine::AssetDatabase db_;
};

TEST_P(DialogueGraphFileTest, AGraphThatCannotBePlayedIsRefusedNamingTheFileAndPath) {
    const std::string file = Write("talk.json", GetParam().text);
    std::string error;
    try {
        LoadDialogueGraphs(folder_.string(), db_);
    } catch (const engine::AssetError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, GetParam().message.empty() ? "" : file + ": " + GetParam().message);
    if (GetParam().message.empty()) {
        // The graph goes by its file name without the extension: talk.json is found as talk.
        EXPECT_NE(db_.Find<DialogueGraph>("talk"), nullptr);
    }
}

// Graph texts: nodes and links written out the way a graph file has them.
std::string Event(const std::string& id) {
    // The raw string leaves its last quote open for the id, so a gives {"id": "a", "kind":
    // "EventNode" and so on. The id goes in unescaped, so it can't hold a quote or a backslash.
    std::string text = R"({"id": ")";
    return text.append(id).append(
        R"(", "kind": "EventNode", "fields": {"nextDialogueNode": "NextNode"}})");
}

// A text node waits for the player, which is why putting one into a loop makes that loop
// acceptable.
std::string Line(const std::string& id) {
    std::string text = R"({"id": ")";
    return text.append(id).append(
        R"(", "kind": "TextNode", "fields": {"nextDialogueNode": "NextNode", )"
        R"("showText": "ShowText", "text": "Hi"}})");
}

// Takes Flag as its condition; its ways on are the ports true and false, so links from it have to
// name the port.
std::string Branch(const std::string& id) {
    std::string text = R"({"id": ")";
    return text.append(id).append(
        R"(", "kind": "BranchNode", "fields": {"nextDialogueNode": "NextNode", )"
        R"("condition": "Flag"}})");
}

// The default port fits event and text nodes. Link("if", "buy", "false") starts at a branch's
// second way instead.
std::string Link(const std::string& from, const std::string& to,
                 const std::string& port = "output") {
    std::string text = R"({"from": {"node": ")";
    return text.append(from)
        .append(R"(", "port": ")")
        .append(port)
        .append(R"("}, "to": {"node": ")")
        .append(to)
        .append(R"(", "port": "input"}})");
}

std::string Graph(std::initializer_list<std::string> nodes,
                  std::initializer_list<std::string> links) {
    const auto list = [](std::initializer_list<std::string> items) {
        std::string text;
        // An empty result marks the first item, so the comma goes between items: two items give
        // one comma, and an empty list gives empty brackets.
        for (const std::string& item : items) text.append(text.empty() ? "" : ", ").append(item);
        return text;
    };
    std::string text = R"({"nodes": [)";
    return text.append(list(nodes))
        .append(R"(], "connections": [)")
        .append(list(links))
        .append("]}");
}

// A reported loop starts at a node on the loop, not at the one leading into it: in the row with
// in, x and y, in has index 0, so the path is $.nodes[1] and the chain reads x, y, x. One looping
// way of a branch is enough: in the row with if and buy the true way ends at a text node, yet the
// graph is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogueGraphFileTest,
    ::testing::Values(
        FileCase{"event nodes that end at a line",
                 Graph({Event("a"), Event("b"), Line("c")}, {Link("a", "b"), Link("b", "c")}), ""},
        FileCase{"a loop through a line waits for the player",
                 Graph({Line("a"), Event("b")}, {Link("a", "b"), Link("b", "a")}), ""},
        FileCase{"an event node leading to itself",
                 Graph({Line("start"), Event("again")},
                       {Link("start", "again"), Link("again", "again")}),
                 "$.nodes[1]: event nodes pass the dialogue on in a loop that never waits for "
                 "the player: \"again\" -> \"again\""},
        FileCase{"a loop of two reached from a third",
                 Graph({Event("in"), Event("x"), Event("y")},
                       {Link("in", "x"), Link("x", "y"), Link("y", "x")}),
                 "$.nodes[1]: event nodes pass the dialogue on in a loop that never waits for "
                 "the player: \"x\" -> \"y\" -> \"x\""},
        FileCase{"a branch whose both ways end at lines",
                 Graph({Branch("if"), Line("yes"), Line("no")},
                       {Link("if", "yes", "true"), Link("if", "no", "false")}),
                 ""},
        FileCase{"a branch and an event node leading back to the branch",
                 Graph({Line("start"), Branch("if"), Event("buy"), Line("no")},
                       {Link("start", "if"), Link("if", "no", "true"), Link("if", "buy", "false"),
                        Link("buy", "if")}),
                 "$.nodes[1]: event and branch nodes pass the dialogue on in a loop that never "
                 "waits for the player: \"if\" -> \"buy\" -> \"if\""},
        FileCase{
            "two branches sharing a way on without a loop",
            Graph({Branch("a"), Branch("b"), Event("shared"), Line("end")},
                  {Link("a", "b", "true"), Link("a", "shared", "false"),
                   Link("b", "shared", "true"), Link("b", "end", "false"), Link("shared", "end")}),
            ""},
        FileCase{"a branch without its condition",
                 R"({"nodes": [{"id": "a", "kind": "BranchNode",
                     "fields": {"nextDialogueNode": "NextNode"}}]})",
                 "$.nodes[0].fields.condition: missing member"},
        FileCase{"misspelt connections", R"({"nodes": [], "conections": []})",
                 "$: unknown member \"conections\" (known: nodes, connections)"},
        FileCase{"misspelt node field",
                 R"({"nodes": [{"id": "a", "kind": "TextNode", "fields": {"nextDialogueNode":
                     "NextNode", "showText": "ShowText", "txt": "Hi"}}]})",
                 "$.nodes[0].fields: unknown member \"txt\" (known: nextDialogueNode, text, "
                 "character, showText, playAudioEvent, audioClip)"},
        FileCase{"misspelt answer member",
                 R"({"nodes": [{"id": "a", "kind": "OptionsNode", "fields": {"nextDialogueNode":
                     "NextNode", "showDialogueOptions": "ShowOptions",
                     "options": [{"text": "Go", "hiden": "x"}]}}]})",
                 "$.nodes[0].fields.options[0]: unknown member \"hiden\" (known: text, hidden, "
                 "type)"},
        FileCase{"control characters in an asset name",
                 R"({"nodes": [{"id": "a", "kind": "EventNode",
                     "fields": {"nextDialogueNode": "Next\nNode\u0007"}}]})",
                 "$.nodes[0].fields.nextDialogueNode: no asset of the right kind is named "
                 "\"Next\\nNode\\u0007\""}),
    redline_testing::PrintedName());

}  // namespace
}  // namespace dialogue::testing
