#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class App;
}

namespace game {

/// Remembers every scene the app entered, with when it was entered and left, and a line of what
/// happened there, written when it is left (or when the run ends).
class SceneJournal {
public:
    /// Told of each scene entered, before its first frame.
    using Enter = std::function<void(const std::string& sceneName)>;
    /// What a scene's line says about it; asked when the scene is left.
    using Describe = std::function<std::string(const std::string& sceneName)>;

    SceneJournal(engine::App& app, Enter enter, Describe describe);

    /// Notes a scene change; call after every frame.
    void AfterFrame();
    /// Closes the open entry; call once when the run ends.
    void Finish();

    /// One line per scene entered, in order.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Close();

    engine::App& app_;
    Enter enter_;
    Describe describe_;
    int loads_ = -1;
    std::string scene_;
    double enteredAt_ = 0.0;
    std::vector<std::string> lines_;
};

}  // namespace game
