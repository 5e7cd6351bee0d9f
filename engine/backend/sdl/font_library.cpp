/*
 * Opens one font file at each pixel size asked for and keeps the handles until destruction. The
 * constructor settles the path once, from the caller or from fontconfig, and At then fills a table
 * indexed by size on first use. One failed open stops further opens, while sizes opened before it
 * stay usable.
 */
#include "engine/backend/sdl/font_library.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

FontLibrary::FontLibrary(std::string path) : path_(std::move(path)) {
    if (path_.empty()) path_ = DefaultFontFile();
    fonts_.assign(kMaxPixelSize + 1, nullptr);
}

// Has to run before TTF_Quit, since closing a font needs the library still up.
FontLibrary::~FontLibrary() {
    for (TTF_Font* font : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::At(int pixelSize) {
    const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    // A reference into the table, so the assignment below also stores the handle for later calls.
    TTF_Font*& font = fonts_[static_cast<size_t>(size)];
    if (font || failed_) return font;
    font = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), size);
    if (!font) {
        failed_ = true;
        Log::Error(path_.empty() ? std::string("no font found: text is not drawn")
                                 : std::string("cannot open font ")
                                       .append(path_)
                                       .append(": ")
                                       .append(TTF_GetError()));
    }
    return font;
}

std::string FontLibrary::DefaultFontFile() {
    std::string file;
#ifdef __EMSCRIPTEN__
    // A page has no fonts to look up: it packs its own file and names it.
    return file;
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kDefaultFamily));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            // Points into match, so the text is copied to file before match is destroyed.
            FcChar8* found = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch && found)
                file = reinterpret_cast<const char*>(found);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
#endif
}

}  // namespace engine
