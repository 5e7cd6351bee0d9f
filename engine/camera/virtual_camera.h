#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class SceneObject;

/// A virtual camera: a pose for the real camera, built each frame by optional stages. With no
/// stage left the pose stays where it was. While enabled it is one of the app's VirtualCameras,
/// of which a CameraBrain lets the highest-priority one (among equals, the one enabled last)
/// drive the view.
class VirtualCamera : public Component {
public:
    /// Shakes the pose; both gains scale a fixed smooth noise profile.
    struct NoiseStage {
        float amplitudeGain = 1.0f;
        float frequencyGain = 1.0f;
    };
    /// Keeps the camera behind and above its follow target.
    struct FollowStage {
        float cameraDistance = 6.0f;
        Vector3 shoulderOffset{0.0f, 2.0f, 0.0f};
    };
    /// Turns the camera towards its look-at target.
    struct AimStage {};

    /// A stage as a component keeps it from one frame to the next: it resolves to nothing once
    /// that stage has been removed, also when another one has been added since.
    template <class Stage>
    class StageHandle {
    public:
        StageHandle() = default;
        Stage* Get() const { return camera_ ? camera_->Resolve<Stage>(generation_) : nullptr; }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        friend class VirtualCamera;
        StageHandle(const VirtualCamera* camera, uint32_t generation)
            : camera_(camera), generation_(generation) {}
        const VirtualCamera* camera_ = nullptr;
        uint32_t generation_ = 0;
    };

    int priority = 10;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    SceneObject* follow = nullptr;
    SceneObject* lookAt = nullptr;

    NoiseStage* Noise() { return noise_.get(); }
    FollowStage* Follow() { return follow_.get(); }
    AimStage* Aim() { return aim_.get(); }
    /// Handles to the stages there now (empty ones when there is none).
    StageHandle<NoiseStage> NoiseHandle() const { return {this, noise_ ? noiseGeneration_ : 0}; }
    StageHandle<FollowStage> FollowHandle() const {
        return {this, follow_ ? followGeneration_ : 0};
    }
    NoiseStage& AddNoise() {
        ++noiseGeneration_;
        return *(noise_ = std::make_unique<NoiseStage>());
    }
    FollowStage& AddFollow() {
        ++followGeneration_;
        return *(follow_ = std::make_unique<FollowStage>());
    }
    AimStage& AddAim() { return *(aim_ = std::make_unique<AimStage>()); }
    /// The shake's last offset stays in the pose, so removing it does not make the view jump.
    void RemoveNoise() {
        noise_.reset();
        ++noiseGeneration_;
        basePosition_ = position_;
    }
    void RemoveFollow() {
        follow_.reset();
        ++followGeneration_;
    }
    void RemoveAim() { aim_.reset(); }

    /// The pose of the last update, noise included.
    Vector3 Position() const { return position_; }
    Quaternion Rotation() const { return rotation_; }

    /// Builds the pose from the stages; the engine calls it every frame after the updates.
    void UpdatePose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdatePose(); }

private:
    template <class Stage>
    Stage* Resolve(uint32_t generation) const {
        if constexpr (std::is_same_v<Stage, NoiseStage>)
            return generation != 0 && generation == noiseGeneration_ ? noise_.get() : nullptr;
        else
            return generation != 0 && generation == followGeneration_ ? follow_.get() : nullptr;
    }

    std::unique_ptr<NoiseStage> noise_;
    std::unique_ptr<FollowStage> follow_;
    std::unique_ptr<AimStage> aim_;
    // Moves on with every add and removal: a handle names the stage of one generation.
    uint32_t noiseGeneration_ = 0;
    uint32_t followGeneration_ = 0;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 basePosition_;  // the pose without noise
    // The brain has the live camera build its pose a second time in a frame; both steps below
    // are pure functions, so a result is reused while its input has the very same bits.
    bool aimKnown_ = false;
    Vector3 aimDirection_;
    Quaternion aimRotation_;
    bool wobbleKnown_ = false;
    double wobbleTime_ = 0.0;
    float wobbleX_ = 0.0f;
    float wobbleY_ = 0.0f;
};

}  // namespace engine
