/*
 * Keeps one scratch folder per process and writes input files into it. The folder is made by the
 * first call that needs it and removed with its contents when the program's static objects are
 * destroyed.
 */
#include "fuzz/targets/fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

class Scratch {
public:
    Scratch() {
        std::string pattern = std::filesystem::temp_directory_path() / "redline-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
        if (!::mkdtemp(pattern.data())) throw FuzzFault("cannot make a scratch folder");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.Path();
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
    std::string path = ScratchFolder();
    path.append("/").append(name);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a late write error.
    out.close();
    if (!out) throw FuzzFault("cannot write the scratch file " + path);
    return path;
}

}  // namespace fuzz
