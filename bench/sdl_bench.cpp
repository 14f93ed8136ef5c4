/*
 * Times the SDL build at several depths with Google Benchmark. The depths are byte assembly from
 * an in-memory library, a full build and delivery into a scratch FSDS tree, assembly against a
 * motions.dat written to disk, and a large case on disk that is loaded, searched and built through
 * RunCli. Every fixture is prepared before the `for (auto _ : state)` loop, so only the work
 * inside that loop is timed. The built entries are placed at the end of a library of kLibrarySize
 * entries. The large case is written once per process into a static scratch folder that three
 * benchmarks share.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench/large_files.h"
#include "bench/scratch_folder.h"
#include "cli/cli.h"
#include "core/app_state.h"
#include "core/build_error.h"
#include "core/macro_library.h"
#include "motions/motion_file.h"
#include "sdl/build/build_service.h"
#include "sdl/code/assembler.h"

namespace quorvel {
namespace {

using bench::kBuildItems;
using bench::kLibrarySize;
using bench::kMotionRecords;
using bench::MotionRecordLine;

// The record line is split at its first two colons: the text before the first becomes the name and
// the text between them the fourth field. For a line "A:Range:..." nameEnd is 1 and typeEnd is 7,
// so substr(2, 5) gives "Range".
MacroEntry MotionEntry(int index) {
    const std::string line = MotionRecordLine(index);
    const auto nameEnd = line.find(':');
    const auto typeEnd = line.find(':', nameEnd + 1);
    return {"AIRCRAFT", line.substr(0, nameEnd), "0", line.substr(nameEnd + 1, typeEnd - nameEnd - 1), "0", "0"};
}

// Three kinds cycle with index % 3, and each name carries the index so every entry is distinct;
// index 4 gives 4 % 3 = 1, the SCENERY entry "Mask 4".
MacroEntry ConditionEntry(int index) {
    const std::string n = std::to_string(index);
    switch (index % 3) {
        case 0: return {"AIRCRAFT", "Range " + n, "0BC8", "Range", "0", "100"};
        case 1: return {"SCENERY", "Mask " + n, "028C", "And", "0004", "0"};
        default: return {"TIMERS", "Timer " + n + "(Timer)", "FF", "Range", "60", "100"};
    }
}

// A library of kLibrarySize entries whose last ones are those of the build.
MacroLibrary LibraryEndingWith(const std::vector<MacroEntry>& wanted) {
    // Filler names start at index 1000000, so they cannot match the wanted entries
    // ConditionEntry(0) to ConditionEntry(count - 1) while count stays below that.
    MacroLibrary library;
    // Filler stops once filler plus wanted reaches kLibrarySize; with a size of 10 and 3 wanted
    // entries, 7 fillers are added, and none when the wanted ones already fill it.
    for (int i = 0; library.entries.size() + wanted.size() < kLibrarySize; ++i) {
        library.entries.push_back(ConditionEntry(i + 1000000));
    }
    library.entries.insert(library.entries.end(), wanted.begin(), wanted.end());
    return library;
}

// Every entry becomes an item whose condition is "(TRUE)"; only Range-shaped entries also add a
// limit record carrying their two values.
BuildList BuildListOf(const std::vector<MacroEntry>& entries) {
    BuildList list;
    for (const auto& entry : entries) {
        list.items.push_back({entry.name, "(TRUE)"});
        if (entry.shape == MacroShape::Range) list.limits.push_back({entry.name, entry.value1, entry.value2});
    }
    return list;
}

using bench::ScratchFolder;

// Drops every message and answers every question with no, so nothing waits on a user.
class Silent : public MessageSink {
    void Show(const Message& /*message*/) override {}
    bool Ask(const Message& /*question*/) override { return false; }
};

// Assembles the first count condition entries of a library of kLibrarySize entries.
void AssembleConditions(benchmark::State& state, int count) {
    std::vector<MacroEntry> wanted;
    // The wanted entries are ConditionEntry(0) upward, so with count 1 the single item is the
    // Range kind.
    for (int i = 0; i < count; ++i) wanted.push_back(ConditionEntry(i));
    const MacroLibrary library = LibraryEndingWith(wanted);
    const BuildList list = BuildListOf(wanted);
    for (auto _ : state) {
        // The source is constructed inside the loop, so its cost is timed along with each
        // assembly.
        MotionFileSource motions(std::filesystem::path{});
        benchmark::DoNotOptimize(AssembleSdlBytes(SdlKind::Aircraft, list, library, motions));
    }
}

void AssembleConditionItems(benchmark::State& state) { AssembleConditions(state, kBuildItems); }
BENCHMARK(AssembleConditionItems)->Unit(benchmark::kMillisecond);

void AssembleOneRangeMacro(benchmark::State& state) { AssembleConditions(state, 1); }
BENCHMARK(AssembleOneRangeMacro)->Unit(benchmark::kMicrosecond);

// The whole road of the build window: assembly, the local file, the move
// into SDLMacros and the registration in VarPresets.cfg.
void BuildAndDeliverOneRangeMacro(benchmark::State& state) {
    ScratchFolder folder;
    // A scratch FSDS tree with an SDLMacros folder and a VarPresets.cfg holding an "[SDL]" header
    // gives the delivery and registration steps somewhere to write.
    std::filesystem::create_directories(folder.path() / "FSDS" / "SDLMacros");
    std::ofstream(folder.path() / "FSDS" / "VarPresets.cfg") << "[SDL]\r\n";
    benchmark::DoNotOptimize(folder);
    Silent silent;
    AppState app(silent);
    app.programFolder = folder.path();
    app.settings.fsdsPath = (folder.path() / "FSDS").string();
    const std::vector<MacroEntry> wanted = {ConditionEntry(0)};
    app.library = LibraryEndingWith(wanted);
    // The two trues ask BuildSdlFile to move the file into SDLMacros and to register it, in the
    // same field order that the CLI fills.
    const BuildRequest request{SdlKind::Aircraft, "Bench.sdl", BuildListOf(wanted), true, true};
    const BuildPlace place{app.programFolder, app.settings.fsdsPath};
    for (auto _ : state) benchmark::DoNotOptimize(BuildSdlFile(place, app.library, request));
}
BENCHMARK(BuildAndDeliverOneRangeMacro)->Unit(benchmark::kMicrosecond);

// 75 motions of all four kinds against a full library and motions.dat, the
// file read from disk once per build as in the program.
void AssembleMotionItems(benchmark::State& state) {
    ScratchFolder folder;
    {
        // The stream lives in its own block, so motions.dat is closed and complete before any
        // MotionFileSource reads it.
        std::ofstream motions(folder.path() / "motions.dat", std::ios::binary);
        motions << ";Motions Data File\r\n";
        for (int i = 0; i < kMotionRecords; ++i) motions << MotionRecordLine(i) << "\r\n";
    }
    std::vector<MacroEntry> wanted;
    // Records are picked from the end, 131 apart: i = 0 takes kMotionRecords - 1 and i = 2 takes
    // kMotionRecords - 263.
    for (int i = 0; i < kBuildItems; ++i) wanted.push_back(MotionEntry(kMotionRecords - 1 - i * 131));
    const MacroLibrary library = LibraryEndingWith(wanted);
    const BuildList list = BuildListOf(wanted);
    // One untimed assembly first; a BuildError skips the benchmark with its message instead of
    // escaping from inside the timed loop.
    try {
        MotionFileSource motions(folder.path());
        AssembleSdlBytes(SdlKind::Aircraft, list, library, motions);
    } catch (const BuildError& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        MotionFileSource motions(folder.path());
        bytes = AssembleSdlBytes(SdlKind::Aircraft, list, library, motions).size();
        benchmark::DoNotOptimize(bytes);
    }
    // Reports the byte size of the last assembly as a counter next to the timing.
    state.counters["sdl_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(AssembleMotionItems)->Unit(benchmark::kMillisecond);

// The large case on disk, once for all its benchmarks.
const std::filesystem::path& LargeCaseFolder() {
    // Function-local statics: the folder is created and both files are written on the first call
    // only. The folder is removed by ScratchFolder's destructor at program exit.
    static const ScratchFolder folder;
    static const bool written = [] {
        bench::WriteLargeLibrary(folder.path() / "quorvel.cfg");
        bench::WriteLargeMotionFile(folder.path() / "motions.dat");
        return true;
    }();
    // Uses the lambda's result so the one-time write is kept.
    benchmark::DoNotOptimize(written);
    return folder.path();
}

// The start-up load of a 10,000-entry quorvel.cfg.
void LoadLargeLibrary(benchmark::State& state) {
    const auto& folder = LargeCaseFolder();
    Silent silent;
    AppState app(silent);
    app.programFolder = folder;
    for (auto _ : state) {
        // Each pass reloads into the same AppState; the counter then reports the entry count left
        // by the last load.
        LoadMacroLibrary(app);
        benchmark::DoNotOptimize(app.library.entries.data());
    }
    state.counters["entries"] = static_cast<double>(app.library.entries.size());
}
BENCHMARK(LoadLargeLibrary)->Unit(benchmark::kMillisecond);

// Reading the 10,000-record motions.dat and finding the build's 75 records.
void LookUpLargeMotionFile(benchmark::State& state) {
    const auto& folder = LargeCaseFolder();
    std::vector<std::string> keys;
    // Each key is a record name followed by a colon, the same "name:" prefix that MotionEntry
    // splits off a record line.
    for (const int index : bench::BuildRecordIndices()) keys.push_back(bench::MotionName(index) + ":");
    for (auto _ : state) {
        const MotionFileLines lines = ReadMotionFileLines(folder);
        for (const auto& key : keys) benchmark::DoNotOptimize(FindMotionRecord(lines.lines, key));
    }
}
BENCHMARK(LookUpLargeMotionFile)->Unit(benchmark::kMillisecond);

// quorvel-cli's whole build of the large case, kept in the program folder.
void BuildLargeCaseWithTheCli(benchmark::State& state) {
    const auto& folder = LargeCaseFolder();
    // --no-send and --no-register keep the SDL in the program folder, and with both given the CLI
    // uses default settings instead of reading quorvel.ini.
    std::vector<std::string> args = {"--dir", folder.string(), "build",        "aircraft",
                                     "Bench", "--no-send",     "--no-register"};
    for (const int index : bench::BuildRecordIndices()) args.push_back(bench::MotionName(index));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        // A non-success status marks the benchmark as skipped, with the CLI's error text as the
        // reason.
        if (RunCli(args, out, err) != kCliSuccess) state.SkipWithError(err.str().c_str());
    }
}
BENCHMARK(BuildLargeCaseWithTheCli)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
