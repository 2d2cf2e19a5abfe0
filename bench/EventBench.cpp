// Cost of one bus trigger reaching 10 subscribed receivers.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "common/EventController.h"

namespace {

// The handlers do almost no work, one addition to a member, so the time measured is mostly the
// bus's own dispatch.
struct Receiver {
    long hits = 0;
    long total = 0;
    void OnEvent() { ++hits; }
    void OnValue(const int& value) { total += value; }
};

constexpr int kHandlers = 10;

void BM_TriggerNoArgument(benchmark::State& state) {
    EventController bus;
    std::array<Receiver, kHandlers> receivers{};
    // Handlers are bound to the address of each receiver, so the array has a fixed size and its
    // elements stay put while the bus triggers.
    for (Receiver& receiver : receivers)
        bus.AddEventListener("EventOnFireDownStay", EventHandler(&receiver, &Receiver::OnEvent));
    for (auto _ : state) bus.TriggerEvent("EventOnFireDownStay");
    benchmark::DoNotOptimize(receivers[0].hits);
    // Items are handler calls, not triggers: 1,000 iterations with 10 receivers count as 10,000
    // items.
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_TriggerNoArgument);

void BM_TriggerOneArgument(benchmark::State& state) {
    EventController bus;
    std::array<Receiver, kHandlers> receivers{};
    for (Receiver& receiver : receivers)
        bus.AddEventListener("EventOnHealthChanged", EventHandler(&receiver, &Receiver::OnValue));
    int health = 0;
    // The value grows with each trigger, so after three triggers every total is 1 + 2 + 3 = 6.
    for (auto _ : state) bus.TriggerEvent("EventOnHealthChanged", ++health);
    benchmark::DoNotOptimize(receivers[0].total);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_TriggerOneArgument);

// Lambda handlers hold shared state; copying them before each call costs a reference count.
void BM_TriggerOneArgumentLambdas(benchmark::State& state) {
    EventController bus;
    std::array<long, kHandlers> totals{};
    for (long& total : totals) {
        // The capture refers to the array element itself, not to the loop variable, so it stays
        // valid after the loop ends.
        bus.AddEventListener("EventOnHealthChanged",
                             EventHandler<int>(&total, [&total](int v) { total += v; }));
    }
    int health = 0;
    for (auto _ : state) bus.TriggerEvent("EventOnHealthChanged", ++health);
    // Reading one total keeps the compiler from discarding the additions as unused.
    benchmark::DoNotOptimize(totals[0]);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_TriggerOneArgumentLambdas);

}  // namespace

BENCHMARK_MAIN();
