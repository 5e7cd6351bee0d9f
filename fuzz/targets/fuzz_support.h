#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

/// A broken promise of the code under test that is no crash, such as a lost save. It derives
/// from no error type a parser throws, so nothing on the way swallows it.
class FuzzFault : public std::exception {
public:
    explicit FuzzFault(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

/// Runs read and swallows the parser's own error E: the clean way to turn an input down.
template <class E, class Read>
void Tolerating(Read&& read) {
    try {
        std::forward<Read>(read)();
    } catch (const E&) {
    }
}

/// The input's bytes as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own under the temporary folder, emptied at exit; inputs that a
/// parser reads from disk are written there.
const std::string& ScratchFolder();

/// Writes the bytes to the file of that name (a path inside the scratch folder, its folders made
/// as needed); returns its path.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

}  // namespace fuzz
