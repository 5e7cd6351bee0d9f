#include "progress/user_preferences.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/atomic_file.h"
#include "progress/save_file.h"
#include "progress/utf8.h"

namespace progress {
namespace {

using engine::Log;

constexpr std::string_view kCorruptSuffix = ".corrupt";

std::string Quoted(const std::string& path) {
    return "'" + PrintableText(path) + "'";
}

void ReportSaveFailure(const std::string& path, const std::string& reason) {
    Log::Error("[Save System] Could not save the progress to " + Quoted(path) + " (" +
               PrintableText(reason) + "); it stays in memory");
}

}  // namespace

std::string UserPreferences::SavePath() const {
    return GetApp().DataFolder() + userPreferencesFile;
}

void UserPreferences::Load() {
    const std::string path = SavePath();
    engine::RemoveLeftoverTemporaryFiles(path);
    std::optional<PlayerData> loaded = ReadSaveFile(path);
    playerData = loaded ? std::move(*loaded) : PlayerData();
    Save();
}

std::optional<PlayerData> UserPreferences::ReadSaveFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        Log::Info("[Save System] Local User Preferences doesn't exists");
        return std::nullopt;
    }
    std::string error;
    try {
        std::string text;
        if (engine::ReadWholeFile(path, &text, &error, kMaxSaveFileBytes)) {
            if (std::optional<PlayerData> data = ParseSaveFileText(text, &error)) return data;
        }
    } catch (const std::exception& e) {  // out of memory: kept aside all the same, never lost
        error = e.what();
    }
    SetAside(path, error);
    return std::nullopt;
}

void UserPreferences::SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
    unusableFileInPlace_ = !moved;
    const std::string head =
        "[Save System] The save file " + Quoted(path) + " cannot be used (" + PrintableText(reason);
    if (moved)
        Log::Error(head + "); moved it to " + Quoted(*moved) +
                   " and started from the default progress");
    else
        Log::Error(head + ") and could not be moved aside (" + PrintableText(error) +
                   "); started from the default progress, which is not saved over it");
}

bool UserPreferences::Save() {
    Log::Info("Saving User Preferences");
    lastSaveWritten_ = false;
    try {
        lastSaveWritten_ = SaveLocal(ToSaveFileText(playerData));
    } catch (const std::exception& e) {  // out of memory: the game goes on all the same
        ReportSaveFailure(SavePath(), e.what());
    }
    return lastSaveWritten_;
}

bool UserPreferences::SaveLocal(const std::string& data) {
    const std::string path = SavePath();
    std::string error;
    if (unusableFileInPlace_) {
        const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
        if (!moved) {
            ReportSaveFailure(path, "the unusable save file there is kept: " + error);
            return false;
        }
        unusableFileInPlace_ = false;
        Log::Warning("[Save System] Moved the unusable save file " + Quoted(path) + " to " +
                     Quoted(*moved));
    }
    if (engine::WriteFileAtomically(path, data, &error)) return true;
    ReportSaveFailure(path, error);
    return false;
}

std::string UserPreferences::GetEncryptedPlayerData() const {
    return ToSaveFileText(playerData);
}

}  // namespace progress
