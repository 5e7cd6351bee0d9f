/*
 * Reads the .h and .cpp files under engine/ and fails with a list of the quoted includes whose
 * path does not start with "engine/".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// The engine knows nothing of the game: a quoted include under engine/ names engine/ only.
TEST(EngineLayeringTest, NoEngineFileIncludesAnythingOutsideTheEngine) {
    const fs::path engine = fs::path(REDLINE_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engine)) << engine;
    std::vector<std::string> outside;
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Only a line that starts with the directive counts; npos is passed over too.
            const size_t quote = line.find("#include \"");
            if (quote != 0) continue;
            // The text up to and including the quote is 10 characters long, so the path starts at
            // index 10.
            if (line.compare(10, 7, "engine/") != 0)
                outside.push_back(fs::relative(entry.path(), REDLINE_SOURCE_DIR).string() + ":" +
                                  std::to_string(number) + ": " + line);
        }
    }
    // Without this, a nearly empty or wrong folder would pass.
    EXPECT_GT(files, 100u);
    // Run only on failure, as GoogleTest evaluates the streamed message then.
    EXPECT_TRUE(outside.empty()) << [&] {
        std::string all;
        for (const std::string& line : outside) all += line + "\n";
        return all;
    }();
}

}  // namespace
}  // namespace engine::testing
