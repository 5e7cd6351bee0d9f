#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The interface's typeface at every pixel size in use: one TrueType file, opened once per size.
class FontLibrary {
public:
    static constexpr int kMaxPixelSize = 1024;
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    /// path: a font file; empty means DefaultFontFile().
    explicit FontLibrary(std::string path = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The file in use; empty when none was found.
    const std::string& Path() const { return path_; }
    /// The font at this many pixels per em (clamped to 1..kMaxPixelSize), or nullptr when the file
    /// cannot be opened (logged once).
    TTF_Font* At(int pixelSize);

    /// The file fontconfig picks for kDefaultFamily, or empty (always in a browser).
    static std::string DefaultFontFile();

private:
    std::string path_;
    std::vector<TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace engine
