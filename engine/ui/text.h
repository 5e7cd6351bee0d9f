#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// A label. With rich text on, `<size=N>…</size>` markup (nestable) sets the font size of the
/// enclosed characters; the renderer draws Runs(), which hold the text without the tags. A tag
/// that is not well formed, or a closing tag without an opening one, stays as literal text; an
/// opening tag that is never closed lasts to the end.
///
/// Setting the text reuses the storage of the previous one, so a readout rewritten every frame
/// does not allocate once its longest text has been seen.
class Text final : public Graphic {
public:
    /// A stretch of characters in one size; the view is valid until the text next changes.
    struct Run {
        std::string_view text;
        float fontSize = 0.0f;
    };

    Text() { raycastTarget = false; }

    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool RichText() const { return richText_; }
    void SetRichText(bool on);

    /// The text cut at its size tags; plain text is one run, empty text none.
    std::span<const Run> Runs() const { return runs_; }

private:
    void Parse();
    // Reads a size tag at text_[at]: its length and size, or 0.
    size_t ReadOpenTag(size_t at, float& size) const;

    std::string text_;
    float fontSize_ = 36.0f;
    bool richText_ = true;
    std::vector<Run> runs_;
    std::vector<float> sizes_;  // open size tags while parsing
};

}  // namespace engine
