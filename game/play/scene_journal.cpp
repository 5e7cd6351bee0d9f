/*
 * Watches the app's scene load count and turns each change into one text line about the scene that
 * was left. AfterFrame must close the old entry before it overwrites the name and start time,
 * because Close reads both.
 */
#include "game/play/scene_journal.h"

#include "engine/core/app.h"
#include "engine/core/number_format.h"

namespace game {

SceneJournal::SceneJournal(engine::App& app, Enter enter, Describe describe)
    : app_(app), enter_(std::move(enter)), describe_(std::move(describe)) {
    // With loads_ still at -1, this call opens the first entry without closing one.
    AfterFrame();
}

void SceneJournal::AfterFrame() {
    // Comparing load counts, not names, gives a reloaded scene its own entry.
    if (app_.SceneLoadCount() == loads_) return;
    if (loads_ >= 0) Close();
    loads_ = app_.SceneLoadCount();
    scene_ = app_.ActiveScene() ? app_.ActiveScene()->Name() : std::string();
    enteredAt_ = app_.GetTime().TimeSinceStart();
    if (enter_ && !scene_.empty()) enter_(scene_);
}

void SceneJournal::Finish() {
    if (loads_ >= 0 && !scene_.empty()) Close();
    loads_ = app_.SceneLoadCount();
    // With the name gone, a second Finish adds no line.
    scene_.clear();
}

void SceneJournal::Close() {
    if (scene_.empty()) return;
    std::string line = "scene ";
    line.append(scene_).append(" from ").append(engine::FormatFixed(enteredAt_, 2));
    line.append(" s to ")
        .append(engine::FormatFixed(app_.GetTime().TimeSinceStart(), 2))
        .append(" s");
    const std::string what = describe_ ? describe_(scene_) : std::string();
    if (!what.empty()) line.append(": ").append(what);
    lines_.push_back(std::move(line));
}

}  // namespace game
