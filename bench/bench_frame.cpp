// The engine's own per-frame cost: one frame of a scene of small components, some of them
// running routines, with the heap allocations made per frame.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_driver.h"

namespace {

class Ticker : public engine::Component {
public:
    float value = 0.0f;

protected:
    void FixedUpdate() override { value += 0.5f; }
    void Update() override { value += GetTime().DeltaTime(); }
    void LateUpdate() override { benchmark::DoNotOptimize(value); }
};

class Waiter : public engine::Component {
protected:
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        while (true) {
            co_await engine::WaitForSeconds{0.05f};
            co_await engine::NextFrame{};
        }
    }
};

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::HeadlessDriver driver(1.0f / 60.0f);
    engine::App& app = driver.GetApp();
    app.RegisterScene("Bench", [objects](engine::Scene& scene) {
        for (int i = 0; i < objects; ++i) {
            engine::SceneObject& o = scene.CreateObject(std::to_string(i));
            o.AddComponent<Ticker>();
            if (i % 8 == 0) o.AddComponent<Waiter>();
        }
    });
    app.LoadSceneNow("Bench");
    driver.RunFrames(120);  // warm up: starts, routine frames, vectors at their size
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) driver.RunFrames(1);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
