// The window's session is the one writer of the data folder's replays: it clears what writers
// killed mid-write left there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "game/play/play_session.h"
#include "game/scenes/scene_names.h"
#include "tests/game/play_fixture.h"
#include "tests/game/replay/replay_fixture.h"

namespace game {
namespace {

// Forks a child that exits at once and waits for it, so the returned id belonged to a real process
// that has already ended.
pid_t DeadProcessId() {
    const pid_t child = fork();
    // `_exit` skips the exit handlers and stdio flushing that the child inherited from the test
    // program.
    if (child == 0) _exit(0);
    // Until it is reaped, the ended child remains a zombie whose id still counts as existing.
    waitpid(child, nullptr, 0);
    return child;
}

struct LeftoverCase {
    const char* name;
    bool keepLastReplay;  // the window's session
    // Whether the dead writer's files are expected to be gone once the session is built.
    bool removed;
};

class ReplayLeftoversTest : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(ReplayLeftoversTest, OnlyTheWindowsSessionClearsTheReplaysOfKilledWriters) {
    const engine::LogCapture quiet;
    const testing::TempDataFolder data("redline_replay_leftovers");
    const std::string dead = std::to_string(DeadProcessId());
    // The name ending in `.tmp.1.3` has the form of a leftover, but process 1 is always running,
    // so it must stay in both cases.
    const std::vector<std::string> kept = {"replays/last.rlr", "replays/race2-best.rlr",
                                           "replays/race2-best.rlr.tmp.1.3", "records.json.keep"};
    const std::vector<std::string> leftovers = {"replays/last.rlr.tmp." + dead + ".1",
                                                "replays/race2-best.rlr.tmp." + dead + ".2"};
    std::filesystem::create_directories(data.Path() + "/replays");
    for (const std::string& name : kept) testing::WriteBytes(data.Path() + "/" + name, "RLR");
    for (const std::string& name : leftovers) testing::WriteBytes(data.Path() + "/" + name, "RL");

    PlaySettings options = testing::PlayOptions(kMenuScene, data);
    engine::AssetDatabase db;
    LoadPlayAssets(options, db);
    engine::HeadlessDriver driver;
    // No frame is run, so the clearing has to happen while the session is constructed, after the
    // files above are in place.
    const PlaySession session(driver.GetApp(), db, options, {}, GetParam().keepLastReplay);

    std::vector<std::string> expected = kept;
    // `FilesUnder` lists directories as well as files, so the folder itself is an entry.
    expected.push_back("replays");
    if (!GetParam().removed) expected.insert(expected.end(), leftovers.begin(), leftovers.end());
    // `FilesUnder` returns sorted names and the vectors are compared in order.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> files = testing::FilesUnder(data.Path());
    // The session's own writes (the save, the log) are not what this is about.
    std::erase_if(files, [](const std::string& name) {
        return name.starts_with("userPreferences.dat") || name.starts_with("redline.log");
    });
    EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayLeftoversTest,
                         ::testing::Values(LeftoverCase{"Window", true, true},
                                           LeftoverCase{"Headless", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
