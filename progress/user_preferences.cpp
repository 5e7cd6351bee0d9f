#include "progress/user_preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/atomic_file.h"
#include "progress/current_stage.h"
#include "progress/save_file.h"
#include "progress/stage_progress.h"
#include "progress/utf8.h"

namespace progress {
namespace {

using engine::Log;

constexpr std::string_view kCorruptSuffix = ".corrupt";

/// Why the file at path cannot be opened for reading (its errno), or 0 when it can. Non-blocking,
/// so that a named pipe there does not wait for a writer.
int OpenFault(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

}  // namespace

std::string UserPreferences::SavePath() const {
    return GetApp().DataFolder() + userPreferencesFile;
}

void UserPreferences::Load() {
    // The save keeps stage 1's races; an app that knows no stage takes the save's own default.
    const StageSettings* stage = GetApp().Service<CurrentStage>().Find(StageProgress::kSavedStage);
    const PlayerData fresh = stage ? PlayerData(*stage) : PlayerData();
    if (GetApp().DataInMemory()) {
        playerData = fresh;
        return;
    }
    const std::string path = SavePath();
    engine::RemoveLeftoverTemporaryFiles(path);
    std::optional<PlayerData> loaded = ReadSaveFile(path);
    playerData = loaded ? std::move(*loaded) : fresh;
    Save();
}

std::optional<PlayerData> UserPreferences::ReadSaveFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        Log::Info("[Save System] Local User Preferences doesn't exists");
        return std::nullopt;
    }
    // A file the game may not open says nothing of its content: it stays where it is, unwritten.
    // A link to nothing holds nothing to lose and is set aside like an unusable file.
    if (const int fault = OpenFault(path); fault != 0 && fault != ENOENT) {
        unreadableFile_ = std::strerror(fault);
        std::string line = "[Save System] Could not read the save file ";
        line.append(QuotedPath(path)).append(" (").append(unreadableFile_);
        Log::Error(
            line.append("); playing on with the default progress in memory, which is not "
                        "saved there"));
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
    std::string line = "[Save System] The save file ";
    line.append(QuotedPath(path)).append(" cannot be used (").append(PrintableText(reason));
    if (moved)
        line.append("); moved it to ").append(QuotedPath(*moved));
    else
        line.append(") and could not be moved aside (").append(PrintableText(error)).append(")");
    line.append(moved ? " and started from the default progress"
                      : "; started from the default progress, which is not saved over it");
    Log::Error(line);
}

bool UserPreferences::Save() {
    Log::Info("Saving User Preferences");
    lastSaveWritten_ = false;
    if (GetApp().DataInMemory() || !unreadableFile_.empty()) return false;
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
            ReportSaveFailure(path,
                              std::string("the unusable save file there is kept: ").append(error));
            return false;
        }
        unusableFileInPlace_ = false;
        std::string line = "[Save System] Moved the unusable save file ";
        Log::Warning(line.append(QuotedPath(path)).append(" to ").append(QuotedPath(*moved)));
    }
    if (engine::WriteFileAtomically(path, data, &error)) {
        if (failing_)
            Log::Info("[Save System] Saved the progress to " + QuotedPath(path) + " again");
        failing_ = false;
        return true;
    }
    ReportSaveFailure(path, error);
    return false;
}

void UserPreferences::ReportSaveFailure(const std::string& path, const std::string& reason) {
    // A save that keeps failing says so once: nothing has been saved since the line that told.
    if (failing_) return;
    failing_ = true;
    std::string line = "[Save System] Could not save the progress to ";
    line.append(QuotedPath(path)).append(" (").append(PrintableText(reason));
    Log::Error(line.append("); it stays in memory"));
}

std::string UserPreferences::GetEncryptedPlayerData() const {
    return ToSaveFileText(playerData);
}

}  // namespace progress
