// A running quest's task update: the task's update event raised, the task advancing, the quest
// and the manager told, their log lines written. Measured with the log's standard error output
// off, since writing lines to a terminal is not the quest's cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/game_event.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/task.h"

namespace {

void BM_TaskUpdateRaise(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    framework::GameEvent tyreChecked;
    quests::Task tyres;
    tyres.taskName = "Check the tyres";
    tyres.maxUnit = std::numeric_limits<int32_t>::max();  // never completes while measured
    tyres._onTaskUpdateEvent = &tyreChecked;
    quests::Quest quest;
    quest.SetName("quest_tuneup");
    quest.questName = "Tune-up";
    quest.tasks = {&tyres};

    engine::HeadlessDriver driver;
    engine::App& app = driver.GetApp();
    app.RegisterScene("Workshop", [](engine::Scene& scene) {
        scene.CreateObject("QuestManager").AddComponent<quests::QuestManager>();
    });
    app.LoadSceneNow("Workshop");
    driver.RunFrames(1);
    app.FindObjectOfType<quests::QuestManager>()->StartQuest(&quest);
    tyreChecked.Raise();  // sizes the buffers of the first update

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tyreChecked.Raise();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["units"] = tyres.CurrentUnit();
    app.LoadSceneNow("Workshop");  // the manager lets go of the quest before it goes
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TaskUpdateRaise);

}  // namespace

BENCHMARK_MAIN();
