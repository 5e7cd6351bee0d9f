/*
 * Cuts a label's text into runs of one font size. Runs hold views into text_ and sizes already
 * resolved, so a change of text, font size or rich text setting parses the whole text again.
 */
#include "engine/ui/text.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Parse();
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    Parse();
}

void Text::SetRichText(bool on) {
    richText_ = on;
    Parse();
}

size_t Text::ReadOpenTag(size_t at, float& size) const {
    const std::string_view rest = std::string_view(text_).substr(at);
    if (!rest.starts_with(kOpen)) return 0;
    const char* first = rest.data() + kOpen.size();
    const char* last = rest.data() + rest.size();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value);
    // The end is checked before it is read, and the negated comparison turns away NaN too.
    // "<size=24>" yields 24 and length 9, while "<size=24px>" and "<size=0>" yield 0.
    if (error != std::errc() || end == first || end == last || *end != '>' || !(value > 0.0f))
        return 0;
    size = value;
    return static_cast<size_t>(end + 1 - rest.data());
}

void Text::Parse() {
    runs_.clear();
    sizes_.clear();
    const std::string_view all = text_;
    size_t runStart = 0;
    auto emit = [&](size_t end) {
        if (end > runStart)
            runs_.push_back(
                {all.substr(runStart, end - runStart), sizes_.empty() ? fontSize_ : sizes_.back()});
    };
    if (richText_) {
        for (size_t i = all.find('<'); i != std::string_view::npos; i = all.find('<', i)) {
            float size = 0.0f;
            if (const size_t length = ReadOpenTag(i, size)) {
                // The text before the tag must go out before the stack changes, as emit takes the
                // size on top. At font size 36, "a<size=20>b</size>c" gives a at 36, b at 20 and c
                // at 36.
                emit(i);
                sizes_.push_back(size);
                runStart = i += length;
            } else if (!sizes_.empty() && all.substr(i).starts_with(kClose)) {
                emit(i);
                sizes_.pop_back();
                runStart = i += kClose.size();
            } else {
                // Steps past this '<', or find would return it forever.
                ++i;
            }
        }
    }
    emit(all.size());
}

}  // namespace engine
