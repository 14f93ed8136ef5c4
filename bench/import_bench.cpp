/*
 * Times whole quorvel-cli commands, run through RunCli, over mixed libraries of 1,000, 10,000 and
 * 100,000 entries: the build of the case's items, and the import of the SDL that build writes.
 * Each case writes its library into a scratch folder of its own before timing starts. The import
 * case first builds once, untimed, and checks the listing, then times the import alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/mixed_library.h"
#include "cli/cli.h"

// Import against libraries of 1,000, 10,000 and 100,000 entries, each next
// to the build of the same 75-item list: both through quorvel-cli, whole
// commands, library load included.
namespace quorvel {
namespace {

using bench::LargeImportCase;

void Run(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (RunCli(args, out, err) != kCliSuccess) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out);
    }
}

void BuildWithTheCli(benchmark::State& state) {
    const LargeImportCase large(static_cast<int>(state.range(0)));
    // Counts only the items: buildArgs opens with seven fixed arguments, "--dir" through
    // "--no-register".
    state.counters["items"] = static_cast<double>(large.buildArgs.size() - 7);
    Run(state, large.buildArgs);
}
BENCHMARK(BuildWithTheCli)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ImportWithTheCli(benchmark::State& state) {
    const LargeImportCase large(static_cast<int>(state.range(0)));
    std::ostringstream out;
    std::ostringstream err;
    if (RunCli(large.buildArgs, out, err) != kCliSuccess) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    const std::string sdl = (large.folder.path() / "AIR_Bench.sdl").string();
    const std::vector<std::string> import = {"--dir", large.folder.path().string(), "import", sdl};
    std::ostringstream list;
    // A listing that still holds "@CODE" means the case is skipped rather than timed.
    if (RunCli(import, list, err) != kCliSuccess || list.str().find("@CODE") != std::string::npos) {
        state.SkipWithError(("the import does not name every fragment: " + list.str() + err.str()).c_str());
        return;
    }
    Run(state, import);
}
BENCHMARK(ImportWithTheCli)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
