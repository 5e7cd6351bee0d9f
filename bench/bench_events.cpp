// Raises and variable accesses next to the plain loops they should stay close to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "framework/float_event.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace {

using engine::Action;

// Every subscriber does the same trivial work, bound as an action or wrapped in a std::function.
struct Sink {
    int64_t hits = 0;
    float sum = 0.0f;
    void Hit() { ++hits; }
    void Add(float v) { sum += v; }
};

// Sets the "allocs/op" counter from the allocations made while it lived.
class AllocsPerOp {
public:
    // Create it after the setup and right before the timed loop, so that only the loop's
    // allocations count.
    explicit AllocsPerOp(benchmark::State& state)
        : state_(state), start_(bench::AllocationCount()) {}
    ~AllocsPerOp() {
        // Taken before the counters are touched, because inserting a new entry can itself
        // allocate.
        const auto made = static_cast<double>(bench::AllocationCount() - start_);
        // kAvgIterations divides by the iteration count: 2,000 allocations over 1,000 iterations
        // show as 2.
        state_.counters["allocs/op"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    }
    // A copy would write the same counter again from its own destructor.
    AllocsPerOp(const AllocsPerOp&) = delete;
    AllocsPerOp& operator=(const AllocsPerOp&) = delete;

private:
    benchmark::State& state_;
    uint64_t start_;
};

void BM_GameEventRaise(benchmark::State& state) {
    // Sized once and never grown, so the addresses bound to the listeners stay valid.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    framework::GameEvent event;
    for (Sink& s : sinks) event.AddListener(Action<>::Of<&Sink::Hit>(&s));
    event.Raise();  // the first raise sizes the snapshot buffers
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        event.Raise();
        // Makes the compiler assume that memory is read here, so the hits of several iterations
        // cannot be merged into one addition.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameEventRaise)->Arg(1)->Arg(4)->Arg(16);

// The baseline for BM_GameEventRaise: the same Hit calls through a plain vector of std::function,
// at the same subscriber counts so that the figures pair up.
void BM_FunctionLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void()>> functions;
    for (Sink& s : sinks) functions.emplace_back([&s] { s.Hit(); });
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        for (const auto& f : functions) f();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(4)->Arg(16);

// The raise of BM_GameEventRaise with a float passed to each listener; BM_FloatFunctionLoop is its
// baseline.
void BM_FloatEventRaise(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    framework::FloatEvent event;
    for (Sink& s : sinks) event.AddListener(Action<float>::Of<&Sink::Add>(&s));
    // A first raise outside the count, for the same reason as in BM_GameEventRaise.
    event.Raise(1.0f);
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        event.Raise(1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloatEventRaise)->Arg(1)->Arg(4)->Arg(16);

void BM_FloatFunctionLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(float)>> functions;
    for (Sink& s : sinks) functions.emplace_back([&s](float v) { s.Add(v); });
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        for (const auto& f : functions) f(1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloatFunctionLoop)->Arg(1)->Arg(4)->Arg(16);

void BM_FloatVariableWrite(benchmark::State& state) {
    std::vector<Sink> sinks(3);
    framework::FloatVariable variable;
    for (Sink& s : sinks) variable.AddListener(Action<float>::Of<&Sink::Add>(&s));
    // One write before the count starts keeps any setup done by the first notification out of
    // allocs/op.
    variable.SetValue(0.0f);
    const AllocsPerOp allocs(state);
    float value = 0.0f;
    for (auto _ : state) {
        variable.SetValue(value);
        value += 1.0f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloatVariableWrite);

void BM_FloatVariableRead(benchmark::State& state) {
    framework::FloatVariable variable;
    variable.SetStartValue(2.0f);
    // Reached through a pointer, as components hold it: only `final` lets the call devirtualise.
    framework::FloatVariable* shared = &variable;
    // Hides where the pointer came from, so the compiler cannot swap the indirect read for one of
    // the known local object.
    benchmark::DoNotOptimize(shared);
    // Any work done only on the first read happens here, outside the timed loop.
    benchmark::DoNotOptimize(shared->Value());
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        float value = shared->Value();
        benchmark::DoNotOptimize(value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloatVariableRead);

// What a variable read must not exceed: a flag test and a field read.
struct LazyField {
    bool inited = false;
    float value = 0.0f;
    float Read() {
        // True on the first call only; the hint favours the path on which value is already filled.
        if (!inited) [[unlikely]] {
            inited = true;
            value = 2.0f;
        }
        return value;
    }
};

// Runs the loop of BM_FloatVariableRead on a LazyField, so the gap between the two figures is what
// the variable adds.
void BM_FieldReadBaseline(benchmark::State& state) {
    LazyField field;
    LazyField* shared = &field;
    benchmark::DoNotOptimize(shared);
    // Takes the filling branch once, so each timed read finds inited true and costs one test and
    // one load.
    benchmark::DoNotOptimize(shared->Read());
    const AllocsPerOp allocs(state);
    for (auto _ : state) {
        float value = shared->Read();
        benchmark::DoNotOptimize(value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FieldReadBaseline);

}  // namespace

BENCHMARK_MAIN();
