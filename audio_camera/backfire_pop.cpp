#include "audio_camera/backfire_pop.h"

#include "engine/audio/audio_source.h"

namespace audio_camera {

void BackfirePop::Pop() {
    // Without its clip the pop stays silent; playing would warn at every shift.
    if (source->clip) source->Play();
}

std::span<const engine::AssetField> BackfirePop::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&BackfirePop::_engineBackfire>("_engineBackfire"),
    };
    return fields;
}

std::span<const engine::Subscription> BackfirePop::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&BackfirePop::_engineBackfire, &BackfirePop::Pop>(),
    };
    return subscriptions;
}

}  // namespace audio_camera
