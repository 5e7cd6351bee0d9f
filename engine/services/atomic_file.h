#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file at path with data: writes a temporary file in the same folder, flushes it to
/// the disk and renames it over path, so that the file holds its old or its new content, never a
/// part of either, whatever happens mid-write. Creates missing folders on the way. On failure
/// returns false, leaves path as it was, removes the temporary file and, when error is not null,
/// tells why ("cannot write '/data/x.dat.tmp.12.1': No space left on device").
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error);

/// Reads a whole regular file into out. Fails (false, with the reason in error when not null) for
/// a missing, unreadable or non-regular file and for one larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string* out, std::string* error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

/// Renames path (a file, folder or link) to path + suffix, or to path + suffix + ".1", ".2", ...
/// when that name is taken: nothing is ever replaced. Returns the new path, or nullopt with the
/// reason in error when not null.
std::optional<std::string> MoveAside(const std::string& path, std::string_view suffix,
                                     std::string* error);

}  // namespace engine
