// The replay file: what it keeps, and the one line each kind of broken file gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/assets/json_reader.h"
#include "tests/game/replay/replay_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing::kAssets;
using testing::Outcome;
using testing::Redline;
using InputKind = engine::EventSystem::InputKind;

// A small replay with something of everything: runs of frame times, names, every kind of input.
Replay Sample() {
    // The values are picked to show up mistakes in the encoding: a seed with its top bit set, a
    // draw count too big for one byte, hashes and positions at the ends of their ranges, and frame
    // times both repeated and single. There must be one hash per frame time, seven of each here.
    // The table's byte offsets belong to this sample, so a longer name or another input moves the
    // ones after it.
    Replay r;
    for (size_t i = 0; i < r.dataHash.size(); ++i) r.dataHash[i] = static_cast<uint8_t>(i * 7);
    r.seed = 0xfedcba9876543210ull;
    r.draws = 300;
    r.race = 3;
    r.clocks = {13.25, 13.24, 13.3, 812, 0.016f, 0.0166f, 1.0f, 0.02f};
    r.screenWidth = 900;
    r.screenHeight = 1950;
    r.frameTimes = {0.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0.021f, 0.013f, 0.013f};
    r.hashes = {1, 0xffffffffu, 3, 4, 5, 6, 0x80000000u};
    r.targets = {"ThrottleButton", "UpshiftButton"};
    // Frames count from 1 and several inputs may share one. The third number picks a name from
    // targets, also counted from 1, with 0 for none.
    r.inputs = {{1, InputKind::Move, 1, 32768, 32768},
                {1, InputKind::Down, 1, 0, 65535},
                {4, InputKind::Up, 0, 100, 200},
                {4, InputKind::Leave, 0, 0, 0},
                {7, InputKind::Down, 2, 65535, 1}};
    return r;
}

// Checks both directions: a replay survives being written and read, and recorded bytes come out
// the same after being read and written.
TEST(ReplayFileTest, WhatIsWrittenIsReadBackAsItWas) {
    const Replay sample = Sample();
    // The second argument is just a name for the replay; no file called that is written here.
    EXPECT_EQ(DecodeReplay(EncodeReplay(sample), "sample.rlr"), sample);
    const Replay race = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    EXPECT_EQ(EncodeReplay(race), testing::RaceFourSeed99());
    EXPECT_EQ(race.race, 4);
    EXPECT_EQ(race.seed, 99u);
    EXPECT_EQ(race.Frames(), 1134u);
}

// A broken file: how to make it from a good one, and what the line says after the file's name.
struct BadFile {
    const char* name;
    // Called when the case runs, so the broken bytes are made inside the test.
    std::function<std::string()> bytes;
    // The text between the file's name and the final newline. It is built along with the table, so
    // rows that need the good file's size call Good() at that point.
    std::string fault;
};

// Shows a case by its name alone; GoogleTest has no readable way to print the function member.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

std::string Good() {
    return testing::RaceFourSeed99();
}

// Relies on EncodeReplay writing impossible values as they are, so that the reader is the one to
// refuse them. Each call edits a fresh sample, so cases can't affect one another.
std::string Edited(const std::function<void(Replay&)>& edit) {
    Replay r = Sample();
    edit(r);
    return EncodeReplay(r);
}

class BadReplayFileTest : public ::testing::TestWithParam<BadFile> {};

// Goes through the program rather than DecodeReplay, so the exit status and the exact error line
// are checked too.
TEST_P(BadReplayFileTest, GetsOneLineNamingTheFileAndExitOne) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/bad.rlr";
    testing::WriteBytes(file, GetParam().bytes());
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "redline: " + engine::Quoted(file) + ": " + GetParam().fault + "\n");
    // The last character is left out because it is the newline that ends the message. The cast
    // matters where char is signed: bytes of 0x80 and up would be negative and count as control
    // characters.
    EXPECT_TRUE(std::none_of(run.err.begin(), run.err.end() - 1,
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    // A refused replay must leave nothing new beside it.
    EXPECT_EQ(testing::FilesUnder(folder.Path()), std::vector<std::string>{"bad.rlr"});
}

// Offsets count from 0, but frames and inputs in the messages count from 1, so frameTimes[4] is
// frame 5 and inputs[2] is input 3. For a file cut short the offset is its length: 30 bytes kept
// gives byte 30.
INSTANTIATE_TEST_SUITE_P(
    Table, BadReplayFileTest,
    ::testing::Values(
        BadFile{"empty", [] { return std::string(); }, "the file is empty, not a replay"},
        BadFile{"a save file", [] { return std::string(R"({"gameProgress":{}})"); },
                "not a replay file (it does not begin with \"RLRP\")"},
        BadFile{"another version",
                [] {
                    std::string b = Good();
                    // The version follows the four letters "RLRP", which take bytes 0 to 3.
                    b[4] = 2;
                    return b;
                },
                "byte 4: a replay of version 2; this game reads version 1"},
        BadFile{"cut inside the header", [] { return Good().substr(0, 30); },
                "byte 30: the file ends inside the header (truncated)"},
        BadFile{"cut inside the hashes", [] { return Good().substr(0, Good().size() - 3); },
                "byte " + std::to_string(Good().size() - 3) +
                    ": the file ends inside the frame hashes (truncated)"},
        BadFile{"bytes after the end", [] { return Good() + "xy"; },
                "byte " + std::to_string(Good().size()) +
                    ": 2 bytes after the end of the replay (an edited file?)"},
        BadFile{"race 0", [] { return Edited([](Replay& r) { r.race = 0; }); },
                "byte 47: the race is 0, not 1 to 1000"},
        BadFile{"a frame time that is no number",
                [] {
                    return Edited([](Replay& r) {
                        // NaN compares false with everything, so a plain check for less than zero
                        // would let it through.
                        r.frameTimes[4] = std::numeric_limits<float>::quiet_NaN();
                    });
                },
                "byte 106: frame 5 lasts nan s, which no frame can"},
        BadFile{"a negative frame time",
                [] { return Edited([](Replay& r) { r.frameTimes.back() = -0.5f; }); },
                "byte 116: frame 7 lasts -0.5 s, which no frame can"},
        BadFile{
            "an input of no known kind",
            [] { return Edited([](Replay& r) { r.inputs[2].kind = static_cast<InputKind>(9); }); },
            "byte 161: input 3 is of no known kind (9)"},
        BadFile{"an input on an element with no name",
                [] { return Edited([](Replay& r) { r.inputs[0].target = 3; }); },
                "byte 148: an input's element is 3, not 0 to 2"},
        BadFile{"an input after the last frame",
                [] { return Edited([](Replay& r) { r.inputs.back().frame = 8; }); },
                "byte 169: input 5 falls on frame 8 of a replay of 7 frames"},
        BadFile{"a name that breaks the line",
                [] { return Edited([](Replay& r) { r.targets[1] = "Upshift\nButton"; }); },
                "byte 131: element name \"Upshift\\nButton\" holds a control character"},
        BadFile{"a frame count the file cannot hold",
                [] {
                    Replay r = Sample();
                    // Patched after encoding because the count has to disagree with the frames
                    // that follow. The limit of 27 in the message comes from the bytes left in the
                    // file, not from the true count of 7.
                    std::string b = EncodeReplay(r);
                    // The count of frames, after the screen's size: 7 becomes 127.
                    b[94] = 127;
                    return b;
                },
                "byte 94: the number of frames is 127, not 1 to 27"}),
    redline_testing::PrintedName{});

// Can share its suite name with the parameterised tests, as those are registered under
// "Table/BadReplayFileTest".
TEST(BadReplayFileTest, AHugeFileIsRefusedUnread) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/huge.rlr";
    testing::WriteBytes(file, Good());
    // Grows a good replay to one byte over the limit, filling with zeros. Its beginning is still
    // valid, so the expected message must come from the size.
    std::filesystem::resize_file(file, kMaxReplayBytes + 1);
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "redline: " + engine::Quoted(file) + ": " +
                           std::to_string(kMaxReplayBytes + 1) +
                           " bytes, more than a replay can be (at most " +
                           std::to_string(kMaxReplayBytes) + ")\n");
}

// Well formed, of this game's data, but of a race the stage does not have.
TEST(BadReplayFileTest, ARaceTheStageLacksIsRefused) {
    Replay race = DecodeReplay(Good(), "race4.rlr");
    // 9 lies within the 1 to 1000 the file format accepts, so the file decodes. The refusal comes
    // from comparing it with the stage's six races, and the message therefore gives no byte
    // offset.
    race.race = 9;
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/race9.rlr";
    testing::WriteBytes(file, EncodeReplay(race));
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "redline: " + engine::Quoted(file) +
                           ": race 9 is not a race of the stage (it has races 1 to 6)\n");
}

}  // namespace
}  // namespace game
