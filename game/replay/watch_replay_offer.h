#pragma once

#include <functional>
#include <utility>

#include "engine/core/app_service.h"

namespace engine {
class App;
}

namespace game {

/// How the results screen offers to show the race just run again: the window game sets the call
/// that does it. Where none is set (a headless run, a replay being watched) the screen's button
/// stays but cannot be used, so that every kind of run lays the screen out alike and a replayed
/// tap lands where it landed when it was recorded.
class WatchReplayOffer : public engine::AppService {
public:
    explicit WatchReplayOffer(engine::App&) {}

    void Set(std::function<void()> watch) { watch_ = std::move(watch); }
    bool Offered() const { return static_cast<bool>(watch_); }
    void Watch() const {
        if (watch_) watch_();
    }

private:
    std::function<void()> watch_;
};

}  // namespace game
