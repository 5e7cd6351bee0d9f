/*
 * Gives a test its own copy of the assets in the temporary folder, made on construction and
 * deleted on destruction. File names are relative to that root, and Edit reads, changes and
 * rewrites one JSON file.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game::testing {

/// A private copy of the real assets folder that a test may break.
class AssetsCopy {
public:
    AssetsCopy() {
        // The process id keeps parallel test processes apart, the counter keeps apart several
        // copies within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("redline_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(REDLINE_TEST_ASSETS, root_, std::filesystem::copy_options::recursive);
    }
    ~AssetsCopy() { std::filesystem::remove_all(root_); }

    std::string Root() const { return root_.string(); }
    std::string Path(const std::string& file) const { return (root_ / file).string(); }

    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(Path(file));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& file, const nlohmann::json& doc) const {
        WriteText(file, doc.dump(2));
    }
    void WriteText(const std::string& file, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text can be read back at
        // once.
        std::ofstream(Path(file)) << text;
    }
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json doc = Read(file);
        edit(doc);
        Write(file, doc);
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace game::testing
