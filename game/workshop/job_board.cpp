/*
 * Tracks which jobs are on offer and hands finished ones to the career. Take puts a job in taken_,
 * which only grows and keeps it off offer, and in followed_, which holds it while the board
 * listens to its quest. The update that finds the quest completed ends the following and reports
 * the job's pay.
 */
#include "game/workshop/job_board.h"

#include <algorithm>
#include <string>

#include "career/career.h"
#include "engine/assets/json_reader.h"
#include "engine/core/app.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Compares addresses, not contents, so a Job must stay in place in its JobList while the board
// points to it.
bool Holds(const std::vector<const Job*>& jobs, const Job& job) {
    return std::find(jobs.begin(), jobs.end(), &job) != jobs.end();
}

}  // namespace

JobBoard::~JobBoard() {
    // Only unfinished jobs still have a handler bound to this board; OnQuestUpdated has already
    // removed the others.
    for (const Job* job : followed_)
        job->quest->RemoveOnQuestUpdated(
            quests::Quest::Handler::Of<&JobBoard::OnQuestUpdated>(this));
}

bool JobBoard::IsOffered(const Job& job) {
    return !Holds(taken_, job) &&
           !app_.Service<career::Career>().IsJobFinished(job.quest->engine::Asset::Name());
}

void JobBoard::ShowOffers(const JobList& jobs) {
    for (const Job& job : jobs.jobs) job.offered->SetValue(IsOffered(job));
}

void JobBoard::Take(const Job& job) {
    // A repeated Take must not add a second handler to the quest.
    if (Holds(taken_, job)) return;
    taken_.push_back(&job);
    followed_.push_back(&job);
    job.quest->AddOnQuestUpdated(quests::Quest::Handler::Of<&JobBoard::OnQuestUpdated>(this));
    job.offered->SetValue(false);
}

void JobBoard::OnQuestUpdated(quests::Quest* quest) {
    if (!quest->IsCompleted()) return;
    const auto it = std::find_if(followed_.begin(), followed_.end(),
                                 [quest](const Job* job) { return job->quest == quest; });
    if (it == followed_.end()) return;
    // Refers to the Job itself, not to the list's slot, so it stays valid after the erase.
    const Job& job = **it;
    followed_.erase(it);
    quest->RemoveOnQuestUpdated(quests::Quest::Handler::Of<&JobBoard::OnQuestUpdated>(this));
    // The career pays a job only the first time it is told the job is finished.
    if (!app_.Service<career::Career>().FinishJob(quest->engine::Asset::Name(), job.pay)) return;
    std::string line = "[Workshop] job ";
    line.append(engine::Quoted(quest->Name())).append(" done: ");
    line.append(std::to_string(job.pay)).append(" paid");
    engine::Log::Info(line);
}

}  // namespace game
