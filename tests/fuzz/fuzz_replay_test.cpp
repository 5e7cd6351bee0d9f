#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"
#include "tests/param_name.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One kept input: tests/fuzz_corpus/TARGET/FILE. Inputs under TARGET/pending still break their
// parser and are left out until it is mended.
struct CorpusInput {
    std::string target;
    fs::path file;
};

void PrintTo(const CorpusInput& input, std::ostream* os) {
    *os << input.target << "/" << input.file.filename().string();
}

std::vector<CorpusInput> CorpusInputs() {
    std::vector<CorpusInput> inputs;
    for (const auto& folder : fs::directory_iterator(REDLINE_FUZZ_CORPUS)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path()))
            if (file.is_regular_file())
                inputs.push_back({folder.path().filename().string(), file.path()});
    }
    std::sort(inputs.begin(), inputs.end(),
              [](const CorpusInput& a, const CorpusInput& b) { return a.file < b.file; });
    return inputs;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<CorpusInput> {};

// A parser may turn the input down with its own error; a crash, a sanitizer report or any other
// exception fails the case.
TEST_P(FuzzReplayTest, ParsesWithoutFault) {
    const FuzzTarget* target = FindFuzzTarget(GetParam().target);
    ASSERT_NE(target, nullptr) << "tests/fuzz_corpus/" << GetParam().target
                               << " names no fuzz target";
    const std::string bytes = ReadBytes(GetParam().file);
    EXPECT_EQ(target->entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzReplayTest, ::testing::ValuesIn(CorpusInputs()),
                         redline_testing::PrintedName());

// A corpus folder under a misspelt name would never be replayed.
TEST(FuzzCorpusTest, EveryFolderNamesAFuzzTarget) {
    for (const auto& folder : fs::directory_iterator(REDLINE_FUZZ_CORPUS))
        EXPECT_NE(FindFuzzTarget(folder.path().filename().string()), nullptr)
            << folder.path().string();
}

}  // namespace
}  // namespace fuzz
