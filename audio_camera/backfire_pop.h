#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/game_event.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace audio_camera {

/// The backfire's pop: each raise of the event plays the source from its start, cutting off a
/// pop still sounding. A source without a clip stays silent.
class BackfirePop : public engine::Component {
public:
    /// Raised at the start of each gear engagement.
    framework::GameEvent* _engineBackfire = nullptr;
    /// A single-play source holding the backfire clip, not playing on awake.
    engine::AudioSource* source = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void Pop();
};

}  // namespace audio_camera
