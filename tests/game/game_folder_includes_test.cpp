// The game library ships in the page too: nothing under game/ may include the desktop's front end
// or the designer's tools, which the page does not build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// "file:line: #include ..." for every include of a desktop/ or tools/ header in the file.
std::vector<std::string> ForbiddenIncludes(const fs::path& file, const std::string& shown) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]((desktop|tools)/[^">]*)[">])");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (std::regex_search(line, include))
            found.push_back(shown + ":" + std::to_string(number) + ": " + line);
    return found;
}

std::vector<std::string> ForbiddenIncludesUnder(const fs::path& root, const fs::path& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        for (std::string& line : ForbiddenIncludes(path, fs::relative(path, root).string()))
            found.push_back(std::move(line));
    }
    return found;
}

TEST(GameFolderIncludesTest, NoFileOfTheGameIncludesTheDesktopOrTheTools) {
    const fs::path root = REDLINE_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "game")) << root;
    EXPECT_THAT(ForbiddenIncludesUnder(root, "game"), ::testing::IsEmpty());
}

// The scan itself finds both kinds of include, quoted or angled, and nothing else.
TEST(GameFolderIncludesTest, TheScanFindsEveryIncludeOfTheDesktopOrTheToolsAndOnlyThose) {
    const fs::path folder = fs::temp_directory_path() / "redline_game_includes_scan";
    fs::remove_all(folder);
    fs::create_directories(folder / "game" / "play");
    std::ofstream(folder / "game" / "play" / "x.cpp")
        << "#include \"game/play/x.h\"\n"
           "#include \"desktop/command_line.h\"\n"
           "  #  include <tools/sim/race_run.h>\n"
           "// #include is how \"tools/x.h\" would come in\n"
           "#include \"game/tools/not_the_tools.h\"\n";
    std::ofstream(folder / "game" / "notes.txt") << "#include \"desktop/command_line.h\"\n";
    const std::vector<std::string> found = ForbiddenIncludesUnder(folder, "game");
    fs::remove_all(folder);
    EXPECT_THAT(found,
                ::testing::ElementsAre("game/play/x.cpp:2: #include \"desktop/command_line.h\"",
                                       "game/play/x.cpp:3:   #  include <tools/sim/race_run.h>"));
}

}  // namespace
}  // namespace game
