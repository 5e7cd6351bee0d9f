#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace engine {

class FontLibrary;

/// A text's runs cut into lines: where each stretch of one size sits, in pixels from the top-left
/// corner of the text block, words wrapped at a width and the runs of a line sharing a baseline.
/// The buffers are kept between builds, so laying out a changed readout does not allocate.
class TextLayout {
public:
    struct Piece {
        uint32_t offset = 0;
        uint32_t length = 0;
        int pixelSize = 0;
        float x = 0.0f;  ///< from the start of its line
        float y = 0.0f;  ///< top of the rendered string, from the top of the block
        uint32_t line = 0;
        int ascent = 0;
    };
    struct Line {
        float width = 0.0f;
        int ascent = 0;
        int descent = 0;
        int skip = 0;
    };

    /// Lays the runs out at pixelsPerUnit pixels per font unit, breaking lines at '\n' and between
    /// words where a line would grow wider than wrapWidth pixels (0 or less: no wrapping).
    void Build(std::span<const Text::Run> runs, float pixelsPerUnit, float wrapWidth,
               FontLibrary& fonts);

    std::span<const Piece> Pieces() const { return pieces_; }
    std::span<const Line> Lines() const { return lines_; }
    std::string_view TextOf(const Piece& piece) const {
        return std::string_view(chars_).substr(piece.offset, piece.length);
    }
    /// Height of the whole block in pixels.
    float Height() const { return height_; }

private:
    // The width in pixels of chars_[start, start + length) at a size.
    float Measure(size_t start, size_t length, int pixelSize, FontLibrary& fonts);
    void AddPiece(size_t start, size_t stop, int pixelSize, FontLibrary& fonts);
    void NewLine(FontLibrary& fonts);
    // Drops the spaces that end the current line.
    void TrimLineEnd(FontLibrary& fonts);

    std::string chars_;
    std::string scratch_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    float cursor_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace engine
