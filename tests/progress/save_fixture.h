#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "log_lines.h"
#include "progress/user_preferences.h"
#include "tests/engine/services/temp_folder.h"

namespace progress::testing {

using engine::testing::ReadText;
using engine::testing::TempFolder;
using engine::testing::WriteText;

inline const std::string kDefaultSave =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
    R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";

inline const std::string kNoFile = "[Save System] Local User Preferences doesn't exists";
inline const std::string kSaving = "Saving User Preferences";
inline const std::string kCreated =
    "[Singleton] An instance of UserPreferences is needed in the scene, so '(singleton) "
    "UserPreferences (SceneObject)' was created with DontDestroyOnLoad.";

/// An app on a fresh data folder, its log captured. Restart() ends the app and starts a new one
/// on the same folder, as a second run of the game.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() { Restart(); }

    engine::App& app() { return driver_->GetApp(); }
    void Restart() {
        driver_.reset();
        driver_ = std::make_unique<engine::HeadlessDriver>();
        app().SetDataFolder(folder_.Path());
        log_.Clear();
    }
    std::string SavePath() const { return folder_.Path() + "/userPreferences.dat"; }
    UserPreferences* Prefs() { return UserPreferences::Instance(app()); }

    TempFolder folder_;
    engine::LogCapture log_;  // outlives the app, whose shutdown may still log
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace progress::testing
