#include "progress/user_preferences.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/atomic_file.h"
#include "progress/save_file.h"

namespace progress {
namespace {

using engine::Log;

constexpr std::string_view kCorruptSuffix = ".corrupt";

/// Keeps an unusable save file beside the new one and says so.
void SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
    const std::string head = "[Save System] The save file '" + path + "' cannot be used (" + reason;
    if (moved)
        Log::Error(head + "); moved it to '" + *moved + "' and started from the default progress");
    else
        Log::Error(head + ") and could not be moved aside (" + error +
                   "); started from the default progress");
}

/// The progress of the save file at path; nullopt when there is none or it cannot be used.
std::optional<PlayerData> ReadSaveFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        Log::Info("[Save System] Local User Preferences doesn't exists");
        return std::nullopt;
    }
    std::string text;
    std::string error;
    if (!engine::ReadWholeFile(path, &text, &error, UserPreferences::kMaxSaveFileBytes)) {
        SetAside(path, error);
        return std::nullopt;
    }
    std::optional<PlayerData> data = ParseSaveFileText(text, &error);
    if (!data) SetAside(path, error);
    return data;
}

void ReportSaveFailure(const std::string& path, const std::string& reason) {
    Log::Error("[Save System] Could not save the progress to '" + path + "' (" + reason +
               "); it stays in memory");
}

}  // namespace

std::string UserPreferences::SavePath() const {
    return GetApp().DataFolder() + userPreferencesFile;
}

void UserPreferences::Load() {
    const StageSettings& stage = GetApp().Service<CurrentStage>().Get();
    std::optional<PlayerData> loaded = ReadSaveFile(SavePath());
    playerData = loaded ? std::move(*loaded) : PlayerData(stage);
    Save();
}

void UserPreferences::Save() {
    Log::Info("Saving User Preferences");
    try {
        SaveLocal(ToSaveFileText(playerData));
    } catch (const std::exception& e) {  // out of memory: the game goes on all the same
        ReportSaveFailure(SavePath(), e.what());
    }
}

void UserPreferences::SaveLocal(const std::string& data) {
    const std::string path = SavePath();
    std::string error;
    if (!engine::WriteFileAtomically(path, data, &error)) ReportSaveFailure(path, error);
}

std::string UserPreferences::GetEncryptedPlayerData() const {
    return ToSaveFileText(playerData);
}

}  // namespace progress
