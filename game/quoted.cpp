/*
 * Quotes text by dumping it as a JSON string; the replace handler keeps malformed UTF-8 from
 * throwing.
 */
#include "game/quoted.h"

#include <nlohmann/json.hpp>

namespace game {

std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
