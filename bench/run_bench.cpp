#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/mixed_library.h"
#include "cli/cli.h"

// "quorvel-cli run --ticks N" of a 75-item SDL (20 ranges, 20 scenery masks,
// 20 timers and 15 motions of all four kinds) and of an SDL of one timer,
// through RunCli as the program runs it, the file read once a command; the
// time per tick is the counter "per_tick". Beside them, "run" without
// --ticks, which makes and prints the trace of one run.
namespace quorvel {
namespace {

// The SDL that quorvel-cli builds of a list, kept in the case's folder.
std::string BuiltSdl(const bench::LargeImportCase& large, const std::vector<std::string>& items,
                     benchmark::State& state) {
    std::vector<std::string> args(large.buildArgs.begin(), large.buildArgs.begin() + 7);
    args.insert(args.end(), items.begin(), items.end());
    std::ostringstream out;
    std::ostringstream err;
    if (RunCli(args, out, err) != kCliSuccess) state.SkipWithError(err.str().c_str());
    return (large.folder.path() / "AIR_Bench.sdl").string();
}

std::vector<std::string> AllItems(const bench::LargeImportCase& large) {
    return {large.buildArgs.begin() + 7, large.buildArgs.end()};
}

// The first timer of the case: the items are the motions, ranges, masks, then timers.
std::vector<std::string> OneTimer(const bench::LargeImportCase& large) {
    for (const auto& item : AllItems(large)) {
        if (item.starts_with("Timer ")) return {item};
    }
    return {};
}

void RunTicks(benchmark::State& state, const std::string& sdl, int ticks) {
    const std::vector<std::string> args = {"run", sdl, "--ticks", std::to_string(ticks)};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (RunCli(args, out, err) != kCliSuccess) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out);
    }
    state.counters["per_tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunTicksOf75Items(benchmark::State& state) {
    const bench::LargeImportCase large(1000);
    const std::string sdl = BuiltSdl(large, AllItems(large), state);
    RunTicks(state, sdl, static_cast<int>(state.range(0)));
}
BENCHMARK(RunTicksOf75Items)->Arg(1000)->Unit(benchmark::kMillisecond);

void RunTicksOfOneTimer(benchmark::State& state) {
    const bench::LargeImportCase large(1000);
    const std::string sdl = BuiltSdl(large, OneTimer(large), state);
    RunTicks(state, sdl, static_cast<int>(state.range(0)));
}
BENCHMARK(RunTicksOfOneTimer)->Arg(100000)->Unit(benchmark::kMillisecond);

// One run with its trace printed, as "run" without --ticks shows it.
void RunWithTraceOf75Items(benchmark::State& state) {
    const bench::LargeImportCase large(1000);
    const std::vector<std::string> args = {"run", BuiltSdl(large, AllItems(large), state)};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        RunCli(args, out, err);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(RunWithTraceOf75Items)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
