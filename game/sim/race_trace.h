#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "framework/raise_observer.h"

namespace engine {
class SceneObject;
}

namespace game {

/// What the trace shows of one car in a frame.
struct CarSample {
    float z = 0.0f;
    float speed = 0.0f;
    float rpm = 0.0f;
    int gear = 0;  // 0: none
};

/// The player's car as the trace shows it: its position and the shared speed, revs and gear its
/// engine writes.
CarSample PlayerSample(const engine::SceneObject& car);
/// The opponent as the trace shows it, from its driver.
CarSample OpponentSample(const engine::SceneObject& car);

/// Writes one JSON object per frame (JSON Lines) with both cars and every shared event and
/// variable raised in that frame, in order, with its value where it has one. Installs itself as
/// the raise observer while it lives.
class RaceTrace : public framework::RaiseObserver {
public:
    /// Throws std::runtime_error naming the path when the file cannot be written.
    explicit RaceTrace(const std::string& path);
    ~RaceTrace() override;
    RaceTrace(const RaceTrace&) = delete;
    RaceTrace& operator=(const RaceTrace&) = delete;

    void OnRaised(const framework::GameEvent& event) override;
    void OnRaisedValue(const framework::GameEvent& event,
                       const framework::RaisedValue& value) override;

    /// Writes the line of one frame and starts collecting the next one's raises.
    void EndFrame(int64_t frame, double seconds, const CarSample& player,
                  const CarSample& opponent);

private:
    struct Raised;  // this frame's raises, kept out of the header with the JSON library

    std::ofstream out_;
    std::string path_;
    std::unique_ptr<Raised> raised_;
};

}  // namespace game
