#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace progress {

/// One step through UTF-8 text.
struct Utf8Sequence {
    std::size_t length;  ///< bytes, 1 to 4
    bool wellFormed;     ///< false: bytes a decoder replaces with one U+FFFD
};

/// The sequence that starts at text[at] (at < text.size()): one code point when well formed, else
/// the longest start of one that could have been, at least one byte (Unicode's "maximal subpart":
/// E2 82 followed by a letter is one ill-formed sequence, C0 AF two).
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at);

/// text made safe for one log line: control characters (C0, DEL and C1) and bytes that are not
/// well-formed UTF-8 are written as \n, \r, \t or \xNN; everything else is kept as it is.
std::string PrintableText(std::string_view text);

/// A path for a log line: PrintableText in single quotes, 'like/this'.
std::string QuotedPath(std::string_view path);

}  // namespace progress
