#pragma once

#include "engine/core/component.h"

namespace engine {

class Tweens;

/// The component through which tweens belong to their object: added on an object's first tween
/// and kept for later ones. Its disabling (the object deactivated or destroyed) cancels the
/// object's tweens. A scene builder may add it up front so that the first tween allocates nothing.
class TweenOwner final : public Component {
public:
    TweenOwner() = default;
    ~TweenOwner() override;

protected:
    void OnDisable() override;

private:
    friend class Tween;
    Tweens* tweens_ = nullptr;  // set when it first owns a tween
};

}  // namespace engine
