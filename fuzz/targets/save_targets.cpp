/*
 * Tests the save code by what it must preserve, not just for crashes. Save text that parses must
 * survive being written and read again, a save on disk must be either read or set aside unchanged,
 * and decrypted text must survive another encryption. A broken promise throws FuzzFault, while an
 * input turned down in the expected way ends in 0. FuzzSaveFile() runs a headless app on a data
 * folder that is cleared for each input.
 */
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/services/atomic_file.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "progress/des.h"
#include "progress/player_data.h"
#include "progress/save_file.h"
#include "progress/user_preferences.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::string text;
    std::string error;
    if (!engine::ReadWholeFile(path.string(), &text, &error)) throw FuzzFault(error);
    return text;
}

}  // namespace

int FuzzSaveText(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<progress::PlayerData> read =
        progress::ParseSaveFileText(AsText(data, size), &error);
    if (!read) {
        if (error.empty()) throw FuzzFault("a save text was turned down without a reason");
        return 0;
    }
    // What was read is written back at once; the next run must read the same progress from it.
    const std::string saved = progress::ToSaveFileText(*read);
    const std::optional<progress::PlayerData> again = progress::ParseSaveFileText(saved, &error);
    if (!again) throw FuzzFault("the written save cannot be read back: " + error);
    // Progress is compared, not text, since the input may spell the same data differently from the
    // writer.
    if (!(*again == *read)) throw FuzzFault("the written save reads back as other progress");
    return 0;
}

int FuzzSaveFile(const uint8_t* data, size_t size) {
    const fs::path folder = fs::path(ScratchFolder()) / "data";
    // Clears what the previous input left behind, above all saves set aside, which the loop below
    // would otherwise compare with the wrong input.
    fs::remove_all(folder);
    const std::string_view input = AsText(data, size);
    const fs::path save = WriteScratchFile("data/userPreferences.dat", input);
    std::exception_ptr failure;  // the engine would log a hook's exception and go on
    bool setAside = false;
    {
        const engine::LogCapture log;  // an unusable save is logged: keep it off the terminal
        engine::HeadlessDriver driver;
        // Installed before the singleton is asked for, so that its creation is covered. Only the
        // first exception is kept, as later ones may merely follow from it.
        driver.GetApp().SetExceptionHandler([&](std::string_view, std::exception_ptr e) {
            if (!failure) failure = e;
        });
        driver.GetApp().SetDataFolder(folder.string());
        const progress::UserPreferences* prefs =
            progress::UserPreferences::Instance(driver.GetApp());
        // Tested before prefs, so that the real exception is reported instead of just a missing
        // singleton.
        if (failure) std::rethrow_exception(failure);
        if (!prefs) throw FuzzFault("the save singleton was not made");
        // An unusable save must survive beside the new one, byte for byte.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.path().filename().string().starts_with("userPreferences.dat.corrupt"))
                continue;
            if (ReadFile(entry.path()) != input)
                throw FuzzFault("the save set aside differs from the save read");
            setAside = true;
        }
        if (setAside && !(prefs->playerData == progress::PlayerData()))
            throw FuzzFault("a save set aside as unusable still gave progress");
    }
    // The driver is destroyed by now. An exception handed to the handler during that teardown
    // would go unnoticed without this second test, and failure is declared outside the block so
    // that it outlives the driver.
    if (failure) std::rethrow_exception(failure);
    if (!fs::is_regular_file(save))
        throw FuzzFault(setAside ? "no new save beside the unusable one"
                                 : "the save was read but is gone");
    return 0;
}

int FuzzDesBase64(const uint8_t* data, size_t size) {
    const std::string_view key = progress::UserPreferences::kDefaultDESKey;
    Tolerating<std::invalid_argument>([&] {
        const std::string plain = progress::DES::DecryptFromBase64(AsText(data, size), key);
        // The round trip starts from the plain text; the new Base64 is not compared with the
        // input.
        const std::string again =
            progress::DES::DecryptFromBase64(progress::DES::EncryptToBase64(plain, key), key);
        if (again != plain) throw FuzzFault("decrypting what was encrypted gives other text");
    });
    return 0;
}

}  // namespace fuzz
