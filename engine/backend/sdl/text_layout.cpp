/*
 * Breaks styled runs into pieces, each in one font size on one line, and places them. Build
 * gathers the text in one buffer and walks it word by word; AddPiece appends a stretch at the
 * cursor, and NewLine trims the finished line and resets the cursor. Vertical positions come last,
 * since a line's ascent is known only once all its pieces are.
 */
#include "engine/backend/sdl/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/font_library.h"

namespace engine {

float TextLayout::Measure(size_t start, size_t length, int pixelSize, FontLibrary& fonts) {
    TTF_Font* font = fonts.At(pixelSize);
    if (!font || length == 0) return 0.0f;
    // SDL_ttf wants a terminated string, so the stretch is copied into a reused buffer.
    scratch_.assign(chars_, start, length);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Needs a size whose font loads; Build skips runs without one before it gets here.
void TextLayout::AddPiece(size_t start, size_t stop, int pixelSize, FontLibrary& fonts) {
    TTF_Font* font = fonts.At(pixelSize);
    Line& line = lines_.back();
    // Even an empty stretch gives its line the height of its font (an empty line keeps its place).
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    // SDL_ttf reports the descent as a negative number below the baseline.
    line.descent = std::max(line.descent, -TTF_FontDescent(font));
    line.skip = std::max(line.skip, TTF_FontLineSkip(font));
    if (stop <= start) return;
    Piece piece;
    piece.offset = static_cast<uint32_t>(start);
    piece.length = static_cast<uint32_t>(stop - start);
    piece.pixelSize = pixelSize;
    piece.x = cursor_;
    piece.line = static_cast<uint32_t>(lines_.size() - 1);
    piece.ascent = TTF_FontAscent(font);
    pieces_.push_back(piece);
    cursor_ += Measure(start, stop - start, pixelSize, fonts);
    line.width = cursor_;
}

// Removes spaces at the end of the last line's final piece, so they do not count in the line's
// width; a piece of spaces alone disappears.
void TextLayout::TrimLineEnd(FontLibrary& fonts) {
    if (pieces_.empty() || pieces_.back().line + 1 != lines_.size()) return;
    Piece& last = pieces_.back();
    uint32_t length = last.length;
    while (length > 0 && chars_[last.offset + length - 1] == ' ') --length;
    if (length == last.length) return;
    last.length = length;
    lines_.back().width = last.x + Measure(last.offset, length, last.pixelSize, fonts);
    if (length == 0) pieces_.pop_back();
}

void TextLayout::NewLine(FontLibrary& fonts) {
    TrimLineEnd(fonts);
    lines_.push_back({});
    cursor_ = 0.0f;
}

void TextLayout::Build(std::span<const Text::Run> runs, float pixelsPerUnit, float wrapWidth,
                       FontLibrary& fonts) {
    chars_.clear();
    pieces_.clear();
    lines_.clear();
    lines_.push_back({});
    cursor_ = 0.0f;
    for (const Text::Run& run : runs) {
        const int size = std::clamp(static_cast<int>(std::lround(run.fontSize * pixelsPerUnit)), 1,
                                    FontLibrary::kMaxPixelSize);
        if (!fonts.At(size)) continue;
        const size_t end = chars_.size() + run.text.size();
        size_t start = chars_.size();
        chars_.append(run.text);
        for (size_t i = start; i < end;) {
            if (chars_[i] == '\n') {
                AddPiece(start, i, size, fonts);
                NewLine(fonts);
                start = ++i;
                continue;
            }
            // A word and the spaces after it move to the next line together.
            size_t wordEnd = i;
            while (wordEnd < end && chars_[wordEnd] != ' ' && chars_[wordEnd] != '\n') ++wordEnd;
            size_t next = wordEnd;
            while (next < end && chars_[next] == ' ') ++next;
            // A word that is first on its line stays there even if it is wider than the limit, as
            // another line would not help.
            const bool lineHasWords = cursor_ > 0.0f || i > start;
            // Only the text up to the word's end is measured, so spaces after it never cause a
            // wrap.
            if (wrapWidth > 0.0f && lineHasWords &&
                cursor_ + Measure(start, wordEnd - start, size, fonts) > wrapWidth) {
                if (i > start) AddPiece(start, i, size, fonts);
                NewLine(fonts);
                start = i;
            }
            i = next;
        }
        // Places what is left of the run; after a closing newline this is empty but still gives
        // the new line its height.
        AddPiece(start, end, size, fonts);
    }
    TrimLineEnd(fonts);
    float top = 0.0f;
    // Puts all pieces of a line on one baseline: beside an ascent of 20, a piece with ascent 12
    // starts 8 pixels lower.
    for (Piece& piece : pieces_)
        piece.y = static_cast<float>(lines_[piece.line].ascent - piece.ascent);
    // Lines stack by their own spacing; pieces were placed relative to their line's top.
    size_t p = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        for (; p < pieces_.size() && pieces_[p].line == l; ++p) pieces_[p].y += top;
        // With a skip of 24, an ascent of 20 and a descent of 6, the next line starts 26 lower, so
        // mixed sizes do not collide.
        top += static_cast<float>(std::max(lines_[l].skip, lines_[l].ascent + lines_[l].descent));
    }
    height_ = top;
}

}  // namespace engine
