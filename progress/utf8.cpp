#include "progress/utf8.h"

namespace progress {

Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, true};
    // The bytes allowed after each lead (Unicode's table of well-formed sequences): the second
    // byte's range depends on the lead, every later one is 80 to BF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return {1, false};  // a continuation byte, or a lead no well-formed sequence has
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || byte(i) < low || byte(i) > high) return {i, false};
        low = 0x80;
        high = 0xBF;
    }
    return {length, true};
}

std::string PrintableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        switch (byte) {
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                out.append("\\x").push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 0x0F]);
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = Utf8SequenceAt(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F, the C1 controls, are C2 followed by 80 to 9F.
        const bool control =
            lead < 0x20 || lead == 0x7F ||
            (lead == 0xC2 && sequence.wellFormed && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!sequence.wellFormed || control)
            for (std::size_t j = 0; j < sequence.length; ++j)
                escape(static_cast<unsigned char>(text[i + j]));
        else
            out.append(text.substr(i, sequence.length));
        i += sequence.length;
    }
    return out;
}

std::string QuotedPath(std::string_view path) {
    std::string quoted = "'";
    quoted.append(PrintableText(path)).push_back('\'');
    return quoted;
}

}  // namespace progress
