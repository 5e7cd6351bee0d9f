#pragma once

#include <vector>

#include "engine/core/app_service.h"
#include "game/workshop/job_list.h"

namespace engine {
class App;
}  // namespace engine

namespace game {

/// The mechanic's jobs in a run of the game: which are on offer, which were taken, and the pay
/// of one finished. A job is on offer until it is taken, and never again once the career
/// (career.json) has it finished. The jobs' quests, like every quest, are run-time only, so a job
/// taken and not finished is forgotten at exit and offered again in the next run. It follows a
/// taken job's quest across scenes, since races finish jobs and the workshop is not open then.
class JobBoard final : public engine::AppService {
public:
    explicit JobBoard(engine::App& app) : app_(app) {}
    /// Lets go of the quests it follows, which outlive the app.
    ~JobBoard() override;
    JobBoard(const JobBoard&) = delete;
    JobBoard& operator=(const JobBoard&) = delete;

    /// Whether the job is on offer: neither taken in this run nor finished in the career.
    bool IsOffered(const Job& job);
    /// Sets each job's offer variable to IsOffered.
    void ShowOffers(const JobList& jobs);
    /// The job's quest has been started: follows it and pays the job once it succeeds. Once per
    /// job; its offer variable goes false.
    void Take(const Job& job);

private:
    void OnQuestUpdated(quests::Quest* quest);

    engine::App& app_;
    // Taken in this run, in order; followed while not finished.
    std::vector<const Job*> taken_;
    std::vector<const Job*> followed_;
};

}  // namespace game
