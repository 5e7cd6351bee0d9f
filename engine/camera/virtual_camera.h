#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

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

private:
    struct Stages;

public:
    /// A stage as a component keeps it from one frame to the next: it resolves to nothing once
    /// that stage has been removed, also when another one has been added since, and once its
    /// camera is gone. Keep one of these, not a pointer, from one frame to the next.
    template <class Stage>
    class StageHandle {
    public:
        StageHandle() = default;
        Stage* Get() const {
            return stages_ ? stages_->template Resolve<Stage>(generation_) : nullptr;
        }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        friend class VirtualCamera;
        StageHandle(std::shared_ptr<Stages> stages, uint64_t generation)
            : stages_(std::move(stages)), generation_(generation) {}
        std::shared_ptr<Stages> stages_;  // outlives the camera while the handle lives
        uint64_t generation_ = 0;
    };

    ~VirtualCamera() override;

    int priority = 10;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    SceneObject* follow = nullptr;
    SceneObject* lookAt = nullptr;

    /// The stages there now, or nullptr. A removal frees nothing, so such a pointer never dangles
    /// while the camera lives, but after a removal and an add it shows the new stage: keep a
    /// handle instead of a pointer from one frame to the next.
    NoiseStage* Noise() { return stages_->noise.Current(); }
    FollowStage* Follow() { return stages_->follow.Current(); }
    AimStage* Aim() { return stages_->aim.Current(); }
    /// Handles to the stages there now (empty ones when there is none).
    StageHandle<NoiseStage> NoiseHandle() const { return Handle(stages_->noise); }
    StageHandle<FollowStage> FollowHandle() const { return Handle(stages_->follow); }
    /// Each add starts a fresh stage of default settings in place of any there was.
    NoiseStage& AddNoise() { return stages_->noise.Add(); }
    FollowStage& AddFollow() { return stages_->follow.Add(); }
    AimStage& AddAim() { return stages_->aim.Add(); }
    /// The shake's last offset stays in the pose, so removing it does not make the view jump.
    void RemoveNoise() {
        stages_->noise.Remove();
        basePosition_ = position_;
    }
    void RemoveFollow() { stages_->follow.Remove(); }
    void RemoveAim() { stages_->aim.Remove(); }

    /// The pose of the last update, noise included.
    Vector3 Position() const { return position_; }
    Quaternion Rotation() const { return rotation_; }

    /// Builds the pose from the stages; the engine calls it every frame after the updates.
    void UpdatePose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // One stage's storage. The generation moves on with every add and removal: a handle names the
    // stage of one generation.
    template <class Stage>
    struct Slot {
        Stage stage;
        uint64_t generation = 0;
        bool present = false;

        Stage* Current() { return present ? &stage : nullptr; }
        Stage& Add() {
            stage = Stage{};
            present = true;
            ++generation;
            return stage;
        }
        void Remove() {
            present = false;
            ++generation;
        }
    };

    // The stages, in a block the camera shares with its handles: a removal frees no memory, and
    // a handle that outlives the camera still finds the block, with every stage gone.
    struct Stages {
        Slot<NoiseStage> noise;
        Slot<FollowStage> follow;
        Slot<AimStage> aim;

        template <class Stage>
        Stage* Resolve(uint64_t generation) {
            Slot<Stage>& slot = SlotOf<Stage>();
            return slot.present && generation == slot.generation ? &slot.stage : nullptr;
        }
        template <class Stage>
        Slot<Stage>& SlotOf() {
            if constexpr (std::is_same_v<Stage, NoiseStage>)
                return noise;
            else if constexpr (std::is_same_v<Stage, FollowStage>)
                return follow;
            else
                return aim;
        }
    };

    template <class Stage>
    StageHandle<Stage> Handle(const Slot<Stage>& slot) const {
        return {stages_, slot.present ? slot.generation : 0};
    }

    std::shared_ptr<Stages> stages_ = std::make_shared<Stages>();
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
