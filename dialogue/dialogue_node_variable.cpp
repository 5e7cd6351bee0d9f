/*
 * Describes a dialogue node as text.
 */
#include "dialogue/dialogue_node_variable.h"

#include <typeinfo>

#include "engine/core/type_name.h"

namespace dialogue {

std::string ValueText(const DialogueNode* node) {
    if (node == nullptr) return "null";
    std::string text = node->Id();
    text.append(" (");
    // Dereferencing gives the object's actual class, not DialogueNode; nullptr was handled above.
    text.append(engine::ShortTypeName(typeid(*node)));
    text.append(")");
    return text;
}

}  // namespace dialogue
