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
    Replay r;
    for (size_t i = 0; i < r.dataHash.size(); ++i) r.dataHash[i] = static_cast<uint8_t>(i * 7);
    r.seed = 0xfedcba9876543210ull;
    r.draws = 300;
    r.race = 3;
    r.clocks = {13.25, 13.24, 13.3, 812, 0.016f, 0.0166f, 1.0f, 0.02f};
    r.screenWidth = 900;
    r.screenHeight = 1950;
    r.startCard = false;
    r.advertUp = true;
    r.upgrades = {3, 0, 2};
    r.frameTimes = {0.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0.021f, 0.013f, 0.013f};
    r.hashes = {1, 0xffffffffu, 3, 4, 5, 6, 0x80000000u};
    r.targets = {"ThrottleButton", "UpshiftButton"};
    r.inputs = {{1, InputKind::Move, 1, 32768, 32768},
                {1, InputKind::Down, 1, 0, 65535},
                {4, InputKind::Up, 0, 100, 200},
                {4, InputKind::Leave, 0, 0, 0},
                {7, InputKind::Down, 2, 65535, 1}};
    return r;
}

TEST(ReplayFileTest, WhatIsWrittenIsReadBackAsItWas) {
    const Replay sample = Sample();
    EXPECT_EQ(DecodeReplay(EncodeReplay(sample), "sample.rlr"), sample);
    Replay later = Sample();
    later.stage = 2;
    const std::string bytes = EncodeReplay(later);
    EXPECT_EQ(bytes[4], 4);  // the version that keeps the upgrades
    EXPECT_EQ(DecodeReplay(bytes, "stage2.rlr"), later);
    const Replay race = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    EXPECT_EQ(EncodeReplay(race), testing::RaceFourSeed99());
    EXPECT_EQ(race.race, 4);
    EXPECT_EQ(race.seed, 99u);
    EXPECT_EQ(race.Frames(), 1134u);
}

// The offset of the first byte where the file of race 4 differs from it with this edited.
size_t FirstDifference(const std::string& bytes, const std::function<void(Replay&)>& edit) {
    Replay edited = DecodeReplay(bytes, "race4.rlr");
    edit(edited);
    const std::string other = EncodeReplay(edited);
    EXPECT_EQ(bytes.size(), other.size());
    return static_cast<size_t>(std::mismatch(bytes.begin(), bytes.end(), other.begin()).first -
                               bytes.begin());
}

// Race 4 as a file of version 3: the same without the upgrades after the start.
std::string VersionThree() {
    std::string bytes = testing::RaceFourSeed99();
    const size_t upgradesAt = FirstDifference(bytes, [](Replay& r) { r.upgrades.engine = 1; });
    EXPECT_EQ(bytes.substr(upgradesAt, 3), std::string(3, '\0'));
    bytes.erase(upgradesAt, 3);
    bytes[4] = 3;
    return bytes;
}

// A version 3 file is a race of the stock car, and plays as one.
TEST(ReplayFileTest, AVersionThreeFileIsARaceOfTheStockCar) {
    const std::string v3 = VersionThree();
    ASSERT_FALSE(v3.empty());
    const Replay old = DecodeReplay(v3, "race4-v3.rlr");
    EXPECT_EQ(old.upgrades, career::UpgradeLevels{});
    EXPECT_EQ(old, DecodeReplay(testing::RaceFourSeed99(), "race4.rlr"));
}

// A version 2 file is a version 3 file without the stage after the race: it reads, and plays, as
// the same race of stage 1.
TEST(ReplayFileTest, AVersionTwoFileIsARaceOfStageOne) {
    std::string v2 = VersionThree();
    ASSERT_FALSE(v2.empty());
    // The stage's byte is where the same race of stage 2 first differs.
    const size_t stageAt =
        FirstDifference(testing::RaceFourSeed99(), [](Replay& r) { r.stage = 2; });
    ASSERT_EQ(v2[stageAt], 1);
    v2.erase(stageAt, 1);
    v2[4] = 2;
    const Replay old = DecodeReplay(v2, "race4-v2.rlr");
    EXPECT_EQ(old.stage, 1);
    EXPECT_EQ(old, DecodeReplay(testing::RaceFourSeed99(), "race4.rlr"));

    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/race4-v2.rlr";
    testing::WriteBytes(file, v2);
    const Outcome run = Redline({"replay", file, "--assets", kAssets, "--verify"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("replay ok: race 4, 1134 frames"));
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

// The sample with these bytes for its inputs (their count and each), as no writer spells them.
std::string WithInputBytes(const std::string& inputs) {
    Replay r = Sample();
    r.inputs.clear();
    std::string b = EncodeReplay(r);
    const size_t countAt = b.size() - 4 * r.Frames() - 1;  // the hashes end the file
    return b.replace(countAt, 1, inputs);
}

// The sample with n element names, each of one letter.
void WithNames(Replay& r, size_t n) {
    r.targets.resize(n);
    for (size_t i = 0; i < n; ++i) r.targets[i] = std::string(1, static_cast<char>('A' + i % 26));
}

// The sample with n frames of 1/60 s; its inputs stay on its first seven.
void WithFrames(Replay& r, size_t n) {
    r.frameTimes.assign(n, 1.0f / 60.0f);
    r.hashes.assign(n, 7u);
}

class BadReplayFileTest : public ::testing::TestWithParam<BadFile> {};

// Checked and watched in the window alike: the window is never opened for such a file.
TEST_P(BadReplayFileTest, GetsOneLineNamingTheFileAndExitOne) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/bad.rlr";
    testing::WriteBytes(file, GetParam().bytes());
    for (const bool verify : {true, false}) {
        SCOPED_TRACE(verify ? "--verify" : "in the window");
        std::vector<std::string> args = {"replay", file, "--assets", kAssets};
        if (verify) args.push_back("--verify");
        const Outcome run = Redline(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "redline: " + engine::Quoted(file) + ": " + GetParam().fault + "\n");
        EXPECT_TRUE(std::none_of(run.err.begin(), run.err.end() - 1,
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        EXPECT_EQ(testing::FilesUnder(folder.Path()), std::vector<std::string>{"bad.rlr"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadReplayFileTest,
    ::testing::Values(
        BadFile{"empty", [] { return std::string(); }, "the file is empty, not a replay"},
        BadFile{"a save file", [] { return std::string(R"({"gameProgress":{}})"); },
                "not a replay file (it does not begin with \"RLRP\")"},
        // Version 1 races started under the hint card and the advert; they cannot be replayed.
        BadFile{"an older version",
                [] {
                    std::string b = Good();
                    b[4] = 1;
                    return b;
                },
                "byte 4: a replay of version 1; this game reads versions 2 to 4"},
        BadFile{"a newer version",
                [] {
                    std::string b = Good();
                    b[4] = 5;
                    return b;
                },
                "byte 4: a replay of version 5; this game reads versions 2 to 4"},
        BadFile{"cut inside the header", [] { return Good().substr(0, 30); },
                "byte 30: the file ends inside the header (truncated)"},
        // Before the frame hashes, wherever it is cut, a file cannot hold the frames it counts.
        BadFile{"cut inside the frame times", [] { return Good().substr(0, 100); },
                "byte 100: the file ends before the end of its 1134 frames (truncated)"},
        BadFile{"cut inside the inputs", [] { return Good().substr(0, Good().size() - 4600); },
                "byte " + std::to_string(Good().size() - 4600) +
                    ": the file ends before the end of its 1134 frames (truncated)"},
        BadFile{"cut inside the hashes", [] { return Good().substr(0, Good().size() - 3); },
                "byte " + std::to_string(Good().size() - 3) +
                    ": the file ends inside the frame hashes (truncated)"},
        BadFile{"bytes after the end", [] { return Good() + "xy"; },
                "byte " + std::to_string(Good().size()) +
                    ": 2 bytes after the end of the replay (an edited file?)"},
        BadFile{"a byte after the end", [] { return Good() + "x"; },
                "byte " + std::to_string(Good().size()) +
                    ": 1 byte after the end of the replay (an edited file?)"},
        BadFile{"race 0", [] { return Edited([](Replay& r) { r.race = 0; }); },
                "byte 47: the race is 0, not 1 to 1000"},
        BadFile{"stage 0", [] { return Edited([](Replay& r) { r.stage = 0; }); },
                "byte 48: the stage is 0, not 1 to 1000"},
        BadFile{"an upgrade above the top",
                [] { return Edited([](Replay& r) { r.upgrades.gearbox = 4; }); },
                "byte 97: the gearbox upgrade is 4, not 0 to 3"},
        BadFile{"a frame time that is no number",
                [] {
                    return Edited([](Replay& r) {
                        r.frameTimes[4] = std::numeric_limits<float>::quiet_NaN();
                    });
                },
                "byte 111: frame 5 lasts nan s, not 0 to 0.25 s"},
        BadFile{"a negative frame time",
                [] { return Edited([](Replay& r) { r.frameTimes.back() = -0.5f; }); },
                "byte 121: frame 7 lasts -0.5 s, not 0 to 0.25 s"},
        // A watched replay's window sleeps through each frame, deaf to Ctrl-C meanwhile.
        BadFile{"a frame of an hour",
                [] { return Edited([](Replay& r) { r.frameTimes[0] = 3600.0f; }); },
                "byte 101: frame 1 lasts 3600 s, not 0 to 0.25 s"},
        BadFile{
            "a frame just longer than --dt allows",
            [] { return Edited([](Replay& r) { r.frameTimes[0] = std::nextafter(0.25f, 1.0f); }); },
            "byte 101: frame 1 lasts 0.25000003 s, not 0 to 0.25 s"},
        BadFile{"an endless frame",
                [] {
                    return Edited([](Replay& r) {
                        r.frameTimes.back() = std::numeric_limits<float>::infinity();
                    });
                },
                "byte 121: frame 7 lasts inf s, not 0 to 0.25 s"},
        // Every game second is timed and shown: the results' margin once took these as integers.
        BadFile{"a time scale of 1e20",
                [] { return Edited([](Replay& r) { r.clocks.timeScale = 1e20f; }); },
                "byte 83: the time scale is 1e+20, not 0 to 1"},
        BadFile{"a time scale just above 1",
                [] {
                    return Edited(
                        [](Replay& r) { r.clocks.timeScale = std::nextafter(1.0f, 2.0f); });
                },
                "byte 83: the time scale is 1.0000001, not 0 to 1"},
        BadFile{"a time scale that is no number",
                [] {
                    return Edited([](Replay& r) {
                        r.clocks.timeScale = std::numeric_limits<float>::quiet_NaN();
                    });
                },
                "byte 83: the time scale is nan, not 0 to 1"},
        // Each draw is skipped one by one before the race: 2^64 of them never end.
        BadFile{"all 64 bits of draws taken",
                [] { return Edited([](Replay& r) { r.draws = UINT64_MAX; }); },
                "byte 45: the count of draws taken before the race is 18446744073709551615, not 0 "
                "to 10000000"},
        BadFile{"a draw more than the most",
                [] { return Edited([](Replay& r) { r.draws = 10'000'001; }); },
                "byte 45: the count of draws taken before the race is 10000001, not 0 to "
                "10000000"},
        // Counts refused before anything is kept for what they count.
        BadFile{"a frame more than a recording holds",
                [] { return Edited([](Replay& r) { WithFrames(r, 36001); }); },
                "byte 99: the number of frames is 36001, not 1 to 36000"},
        BadFile{"a name more than the most",
                [] { return Edited([](Replay& r) { WithNames(r, 1025); }); },
                "byte 120: the number of element names is 1025, not 0 to 1024"},
        BadFile{"an input more than the most",
                [] {
                    return Edited([](Replay& r) {
                        r.inputs.assign((1u << 20) + 1, {1, InputKind::Leave, 0, 0, 0});
                    });
                },
                "byte 150: the number of inputs is 1048577, not 0 to 1048576"},
        BadFile{
            "an input of no known kind",
            [] { return Edited([](Replay& r) { r.inputs[2].kind = static_cast<InputKind>(9); }); },
            "byte 166: input 3 is of no known kind (9)"},
        BadFile{"an input on an element with no name",
                [] { return Edited([](Replay& r) { r.inputs[0].target = 3; }); },
                "byte 153: an input's element is 3, not 0 to 2"},
        BadFile{"an input after the last frame",
                [] { return Edited([](Replay& r) { r.inputs.back().frame = 8; }); },
                "byte 174: input 5 falls on frame 8 of a replay of 7 frames"},
        BadFile{"an input after the only frame",
                [] {
                    return Edited([](Replay& r) {
                        WithFrames(r, 1);
                        r.inputs = {{2, InputKind::Down, 1, 0, 0}};
                    });
                },
                "byte 136: input 1 falls on frame 2 of a replay of 1 frame"},
        // Frame 5, then a step of 2^64 - 3 frames: added up, it would wrap round to frame 2.
        BadFile{"an input whose step wraps round",
                [] {
                    return WithInputBytes(std::string("\x02\x05\x00\x01\x00\x00\x00\x00", 8) +
                                          "\xfd\xff\xff\xff\xff\xff\xff\xff\xff\x01" +
                                          std::string("\x01\x01\x00\x00\x00\x00", 6));
                },
                "byte 158: input 2 falls on frame 18446744073709551615 of a replay of 7 frames"},
        BadFile{"a name that breaks the line",
                [] { return Edited([](Replay& r) { r.targets[1] = "Upshift\nButton"; }); },
                "byte 136: element name \"Upshift\\nButton\" holds a control character"},
        BadFile{"a start of no known kind",
                [] {
                    std::string b = EncodeReplay(Sample());
                    b[95] = 4;  // after the screen's size
                    return b;
                },
                "byte 95: the start (hint card 1, advert 2) is 4, not 0 to 3"},
        BadFile{"a frame count the file cannot hold",
                [] {
                    Replay r = Sample();
                    std::string b = EncodeReplay(r);
                    // The count of frames, after the screen's size, the start and the upgrades: 7
                    // becomes 127.
                    b[99] = 127;
                    return b;
                },
                "byte 209: the file ends before the end of its 127 frames (truncated)"}),
    redline_testing::PrintedName{});

// The most of everything that a recording holds still reads as it was written.
struct BoundCase {
    const char* name;
    std::function<void(Replay&)> edit;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayBoundsTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ReplayBoundsTest, AReplayAtTheBoundIsReadBackAsItWas) {
    Replay r = Sample();
    GetParam().edit(r);
    const std::string bytes = EncodeReplay(r);
    EXPECT_LE(bytes.size(), kMaxReplayBytes);
    EXPECT_EQ(DecodeReplay(bytes, "bound.rlr"), r);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayBoundsTest,
    ::testing::Values(
        BoundCase{"the most draws", [](Replay& r) { r.draws = 10'000'000; }},
        BoundCase{"a time scale of 1", [](Replay& r) { r.clocks.timeScale = 1.0f; }},
        BoundCase{"time standing still", [](Replay& r) { r.clocks.timeScale = 0.0f; }},
        BoundCase{"the longest frame", [](Replay& r) { r.frameTimes.back() = 0.25f; }},
        // What a window's real clock gives the first frame of a run begun in the race.
        BoundCase{"frames of no time", [](Replay& r) { r.frameTimes.assign(7, 0.0f); }},
        BoundCase{"the most frames", [](Replay& r) { WithFrames(r, 36000); }},
        BoundCase{"the most names, each the longest",
                  [](Replay& r) {
                      WithNames(r, 1024);
                      for (std::string& name : r.targets) name.resize(255, 'x');
                  }},
        BoundCase{"the most inputs, each the widest",
                  [](Replay& r) {
                      WithFrames(r, 36000);
                      WithNames(r, 1024);
                      r.inputs.assign(1u << 20, {36000, InputKind::Down, 1024, 65535, 65535});
                  }},
        BoundCase{"a session of years before the race",
                  [](Replay& r) { r.clocks.frameCount = int64_t{1} << 40; }}),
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
