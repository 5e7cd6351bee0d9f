#pragma once

#include <functional>
#include <utility>

#include "engine/core/app_service.h"

namespace engine {
class App;
}

namespace game {

/// How the stage card's quit question ends the game: the window game sets the call that does it.
/// Where none is set (a headless run, a page, which is never quit) YES does nothing, and nothing
/// there asks the question either: only the window's back key does.
class QuitOffer : public engine::AppService {
public:
    explicit QuitOffer(engine::App&) {}

    void Set(std::function<void()> quit) { quit_ = std::move(quit); }
    void Quit() const {
        if (quit_) quit_();
    }

private:
    std::function<void()> quit_;
};

}  // namespace game
