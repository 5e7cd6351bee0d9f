/*
 * Keeps one texture for each distinct string, size and colour. Get looks a string up, has Render
 * make it on a miss, and stamps it with the current frame; NextFrame advances that counter and
 * drops stale entries. A returned entry therefore holds only until a later NextFrame evicts it.
 */
#include "engine/backend/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/font_library.h"

namespace engine {
namespace {

constexpr int64_t kSweepEveryFrames = 60;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
    entries_.reserve(256);
}

TextCache::~TextCache() {
    // The renderer must still exist here, because SDL destroys a renderer's textures along with
    // it.
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, uint32_t rgb) {
    if (text.empty()) return nullptr;
    // Looking up by view spares a string copy on every hit.
    auto it = entries_.find(KeyView{text, pixelSize, rgb});
    if (it == entries_.end()) {
        // A failure is kept too, so a string that cannot be drawn is not retried every frame.
        Key key{std::string(text), pixelSize, rgb};
        Entry entry = Render(key);
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::Render(const Key& key) {
    Entry entry;
    TTF_Font* font = fonts_.At(key.size);
    if (!font) return entry;
    ++renders_;
    // The bytes are split from the top: 0xFF8000 becomes 255, 128, 0.
    const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                          static_cast<Uint8>(key.rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), color);
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry;
}

void TextCache::NextFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used at frame 10 has age 290 at the sweep of frame 300 and stays; at frame
        // 360 its age is 350 and it goes.
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
