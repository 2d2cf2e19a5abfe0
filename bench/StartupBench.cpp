// Cold start: the real program started headless on a fresh data folder, timed by the
// program itself from main's first line to the first frame that ends with the main
// menu up (goal: at most 200 ms). Each iteration is a new process; the iteration time
// adds process exit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// The milliseconds the program logged, or a negative number when it did not reach the menu.
double RunOnce(const std::string& dataDir) {
    std::filesystem::remove_all(dataDir);
    const std::string command = std::string(PM_BINARY_DIR) +
                                "/pellmark --headless --frames 1 --log-level info " + "--data-dir " +
                                dataDir + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return -1;
    static const std::regex ready(R"(the main menu was ready ([0-9.]+) ms)");
    double ms = -1;
    char line[1024];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::cmatch m;
        if (std::regex_search(line, m, ready)) ms = std::stod(m[1].str());
    }
    ::pclose(out);
    return ms;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("pm_startup_bench_" + std::to_string(::getpid())))
            .string();
    double total = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ms = RunOnce(dataDir);
        if (ms < 0) {
            state.SkipWithError("the program did not reach the main menu");
            break;
        }
        total += ms;
        worst = std::max(worst, ms);
        ++runs;
    }
    std::filesystem::remove_all(dataDir);
    if (runs > 0) {
        state.counters["readyMs"] = total / runs;
        state.counters["worstReadyMs"] = worst;
    }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
