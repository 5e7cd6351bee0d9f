#include "audio_camera/backfire_pop.h"

#include "engine/audio/audio_source.h"
#include "engine/core/delegate.h"

namespace audio_camera {

using engine::Action;

void BackfirePop::OnEnable() {
    _engineBackfire->AddListener(Action<>::Of<&BackfirePop::Pop>(this));
}

void BackfirePop::OnDisable() {
    _engineBackfire->RemoveListener(Action<>::Of<&BackfirePop::Pop>(this));
}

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

}  // namespace audio_camera
