#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/player_data.h"
#include "progress/singleton.h"

namespace progress {

/// The save singleton: holds the player's progress for the whole run, reads the save file once
/// when it is created and writes it back at once and on every Save.
class UserPreferences : public Singleton<UserPreferences> {
public:
    /// Save files larger than this are not read (the real one is about 300 bytes).
    static constexpr std::size_t kMaxSaveFileBytes = 1 << 20;
    static constexpr std::string_view kDefaultDESKey = "Rd1ne-8k";
    /// The key text for the DES utility; nothing reads it.
    inline static std::string DESKey{kDefaultDESKey};

    /// Appended to the data folder as text, hence the leading separator.
    std::string userPreferencesFile = "/userPreferences.dat";
    /// The live progress.
    PlayerData playerData;

    /// Reads the save file into playerData, or takes the default progress when there is none or
    /// it cannot be used (an unusable file is kept beside it as ".corrupt"); then saves. A file
    /// that cannot be opened (no permission) is left as it is and never written for this run. The
    /// default progress covers the races of stage 1 (CurrentStage), or is PlayerData()'s in an app
    /// that knows no stage; a file is taken as it is. Removes
    /// the temporary files that saves killed mid-write left behind. An app that keeps its data in
    /// memory starts from the default progress and touches no file.
    void Load();
    /// Writes playerData to the save file; true when it was written. A failure is logged, once for
    /// a run of failed saves; the progress stays in memory. An app that keeps its data in memory
    /// writes nothing.
    bool Save();
    /// Whether the last save wrote the file: the file then holds the progress as it was saved.
    bool LastSaveWritten() const { return lastSaveWritten_; }
    /// The data folder followed by userPreferencesFile.
    std::string SavePath() const;

protected:
    void Awake() override { Load(); }
    /// Replaces the save file's whole content with data, atomically; true when it was written.
    bool SaveLocal(const std::string& data);

private:
    /// The progress of the save file at path; nullopt when there is none or it cannot be used.
    std::optional<PlayerData> ReadSaveFile(const std::string& path);
    /// Keeps an unusable save file beside the new one and says so.
    void SetAside(const std::string& path, const std::string& reason);
    /// Logs a failed save, unless the save before it failed too.
    void ReportSaveFailure(const std::string& path, const std::string& reason);

    bool lastSaveWritten_ = false;
    // An unusable file that could not be moved aside: it is not written over until it is.
    bool unusableFileInPlace_ = false;
    // Why the save file could not be opened at load; while set, it is never written over.
    std::string unreadableFile_;
    // The last save failed and said so.
    bool failing_ = false;

    // Part of the save singleton's interface; nothing calls them yet.
    void InitializePlayerData() { Save(); }
    std::string GetEncryptedPlayerData() const;
};

}  // namespace progress
