/*
 * Fingerprints the JSON files under a folder with SHA-256, so that a changed, renamed, added or
 * removed file gives another hash. ShortHash shortens the result for display.
 */
#include "game/replay/data_hash/authored_data_hash.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/services/atomic_file.h"

namespace game {

namespace fs = std::filesystem;

Replay::DataHash AuthoredDataHash(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    // Directory iteration has no fixed order; sorting the relative, forward-slash names makes the
    // hash repeatable.
    std::sort(files.begin(), files.end());

    sha256_ctx ctx;
    sha256_init(&ctx);
    std::string bytes;
    std::string error;
    for (const std::string& file : files) {
        if (!engine::ReadWholeFile((fs::path(root) / file).string(), &bytes, &error))
            throw ReplayError(error);
        // Both lengths go in first, as 8 little-endian bytes each, so name "ab" with content "c"
        // differs from "a" with "bc". A 300-byte file gives 44, 1, then six zeros.
        const uint64_t sizes[2] = {file.size(), bytes.size()};
        uint8_t lengths[16];
        for (int i = 0; i < 16; ++i)
            lengths[i] = static_cast<uint8_t>(sizes[i / 8] >> (8 * (i % 8)));
        sha256_update(&ctx, sizeof lengths, lengths);
        sha256_update(&ctx, file.size(), reinterpret_cast<const uint8_t*>(file.data()));
        sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    }
    Replay::DataHash hash;
    sha256_digest(&ctx, hash.size(), hash.data());
    return hash;
}

std::string ShortHash(const Replay::DataHash& hash) {
    std::string text;
    char byte[3];
    // Six bytes make twelve hex digits; byte has room for two and the terminator.
    for (size_t i = 0; i < 6; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", hash[i]);
        text.append(byte);
    }
    return text;
}

}  // namespace game
