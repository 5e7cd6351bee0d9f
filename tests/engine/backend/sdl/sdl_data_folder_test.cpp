/*
 * Checks which folder SdlDataFolder picks as XDG_DATA_HOME and HOME change, and that the answer is
 * absolute and, where the platform names one, already created.
 */
#include "engine/backend/sdl/sdl_data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/app.h"
#include "tests/engine/core/scoped_variable.h"
#include "tests/engine/services/temp_folder.h"

namespace engine {
namespace {

using testing::ScopedVariable;

TEST(SdlDataFolder, IsThePlatformsFolderWithoutATrailingSeparatorAndExists) {
    testing::TempFolder data;
    const ScopedVariable xdg("XDG_DATA_HOME", data.Path().c_str());
    EXPECT_EQ(SdlDataFolder("redline-test"), data / "redline-test");
    EXPECT_TRUE(std::filesystem::is_directory(data / "redline-test"));
}

TEST(SdlDataFolder, FallsBackToTheEnginesAbsoluteFolderWhenThePlatformHasNone) {
    const ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    const ScopedVariable home("HOME", nullptr);
    const std::string folder = SdlDataFolder("redline-test");
    EXPECT_EQ(folder, DefaultDataFolder("redline-test"));
    EXPECT_TRUE(folder.starts_with('/')) << folder;
}

TEST(SdlDataFolder, NeverTakesARelativeFolder) {
    testing::TempFolder work;
    // The working directory belongs to the whole process, so it is put back before the check,
    // while the temporary folder still exists.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());  // where a relative folder would land
    const ScopedVariable xdg("XDG_DATA_HOME", "relative");
    const ScopedVariable home("HOME", work.Path().c_str());
    const std::string folder = SdlDataFolder("redline-test");
    std::filesystem::current_path(was);
    // The relative XDG_DATA_HOME is passed over and the path is built under HOME; had it been
    // used, the result would begin with "relative".
    EXPECT_EQ(folder, work / ".local/share/redline-test");
}

}  // namespace
}  // namespace engine
