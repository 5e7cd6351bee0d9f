#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

/// Textures of rendered strings keyed by (string, pixel size, colour), so a label that does not
/// change is rasterised once; entries unused for kEvictAfterFrames frames are freed. Opacity is
/// not part of the key: it is applied when drawing, so a fade does not rasterise anything.
class TextCache {
public:
    static constexpr int64_t kEvictAfterFrames = 300;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    /// Textures are made for the renderer, strings rasterised in the fonts.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of text at pixelSize in the colour 0xRRGGBB, rasterised on first use; nullptr
    /// for empty text, a missing font or a failed rasterisation.
    const Entry* Get(std::string_view text, int pixelSize, uint32_t rgb);
    /// Counts a frame; every so often frees the entries not used for a while.
    void NextFrame();

    /// Strings rasterised so far: a test hook that shows whether the cache works.
    int64_t RenderCount() const { return renders_; }
    /// Strings held, drawable or not.
    size_t Size() const { return entries_.size(); }

private:
    struct KeyView {
        std::string_view text;
        int size;
        uint32_t rgb;
    };
    struct Key {
        std::string text;
        int size;
        uint32_t rgb;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            const size_t h = std::hash<std::string_view>{}(k.text);
            return h ^ (static_cast<size_t>(k.rgb) * 0x9e3779b97f4a7c15ull +
                        static_cast<size_t>(k.size));
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.rgb}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.rgb}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.rgb == y.rgb && x.text == y.text;
        }
    };

    Entry Render(const Key& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    int64_t frame_ = 0;
    int64_t renders_ = 0;
};

}  // namespace engine
