#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/asset.h"
#include "framework/bool_variable.h"
#include "quests/quest.h"

namespace game {

/// One of the mechanic's jobs: a quest, what finishing it pays, and the variable that says
/// whether it is on offer (a dialogue answer hidden by it is offered only while it holds true).
struct Job {
    quests::Quest* quest = nullptr;
    std::int64_t pay = 0;
    framework::BoolVariable* offered = nullptr;
};

/// The mechanic's jobs as authored (assets/jobs.json), one asset for the whole game.
class JobList final : public engine::Asset {
public:
    using engine::Asset::Asset;

    std::vector<Job> jobs;

    /// The job of that quest, or nullptr for a quest that is no job.
    const Job* Find(const quests::Quest* quest) const {
        for (const Job& job : jobs)
            if (job.quest == quest) return &job;
        return nullptr;
    }
};

}  // namespace game
