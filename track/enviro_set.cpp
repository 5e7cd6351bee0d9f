#include "track/enviro_set.h"

#include <stdexcept>

#include "engine/core/transform.h"

namespace track {

engine::Vector3 EnviroSet::GetSetupEndPoint() {
    // The box may have been added after this component was created.
    if (!boxCollider) boxCollider = Object().GetComponent<engine::BoxCollider>();
    if (!boxCollider) throw std::logic_error(Describe() + " has no BoxCollider to end at");
    const engine::Vector3 p = GetTransform().Position();
    return {p.x, p.y, p.z + (boxCollider->center.z + boxCollider->size.z * 0.5f)};
}

}  // namespace track
