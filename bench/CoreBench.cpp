// Costs of the engine core's recurring work: routine resumption and a frame of updates.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
class Spinner : public Component {
    PM_COMPONENT(Spinner)
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

Routine WaitForever(int* resumes) {
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}

// One frame in which 1,000 routines each resume once.
void BM_Resume1000Routines(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    Engine eng;
    auto* host = GameObject::Create("Host")->AddComponent<Spinner>();
    int resumes = 0;
    for (int i = 0; i < 1000; ++i) host->StartRoutine(WaitForever(&resumes));
    eng.Frame();
    for (auto _ : state) eng.Frame();
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(resumes) / (state.iterations() + 1));
}
BENCHMARK(BM_Resume1000Routines);

// One whole frame of 5,000 objects, each with one component that updates.
void BM_Frame5000Objects(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    Engine eng;
    for (int i = 0; i < 5000; ++i) GameObject::Create("Obj")->AddComponent<Spinner>();
    eng.Frame();
    for (auto _ : state) eng.Frame();
}
BENCHMARK(BM_Frame5000Objects);

// A wave of 5,000 objects created, started, then destroyed together at the end of a frame.
void BM_CreateStartDestroy5000(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    Engine eng;
    std::vector<GameObject*> wave;
    wave.reserve(5000);
    for (auto _ : state) {
        for (int i = 0; i < 5000; ++i) {
            wave.push_back(GameObject::Create("Obj"));
            wave.back()->AddComponent<Spinner>();
        }
        eng.Frame();
        for (GameObject* go : wave) Object::Destroy(go);
        eng.Frame();
        wave.clear();
    }
}
BENCHMARK(BM_CreateStartDestroy5000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
