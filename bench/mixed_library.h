#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/large_files.h"
#include "bench/scratch_folder.h"

namespace quorvel::bench {

constexpr int kRanges = 20;
constexpr int kMasks = 20;
constexpr int kTimers = 20;
constexpr int kMotions = 15;

// A library of entries in all three sections: ranges, all on one variable,
// so that every range of the library makes the same code as every other but
// for its limits (the duplicates that used to multiply the search); masks on
// a handful of variables; timers; and motions of all four kinds. The build
// picks items spread over the whole library.
// Writes quorvel.cfg and motions.dat into folder; gives the build's 75 items:
// the motions, then the ranges, masks and timers.
inline std::vector<std::string> WriteMixedLibrary(const std::filesystem::path& folder, int entries) {
    const int perSection = (entries - kMotions) / 3;
    std::ofstream library(folder / "quorvel.cfg", std::ios::binary);
    std::ofstream motions(folder / "motions.dat", std::ios::binary);
    motions << ";Motions Data File\r\n";
    std::vector<std::string> items;  // the motions, then the others
    std::vector<std::string> ranges;
    std::vector<std::string> masks;
    std::vector<std::string> timers;
    auto every = [](int count, int picks) { return std::max(1, count / picks); };
    library << "[AIRCRAFT]\r\n";
    for (int i = 0; i < perSection; ++i) {
        library << "Range " << i << ":0BC8:Range:" << i % 100 << ":" << 100 + i % 100 << "\r\n";
        if (i % every(perSection, kRanges) == 0 && ranges.size() < kRanges)
            ranges.push_back("Range " + std::to_string(i));
        if (i % every(perSection, kMotions) == 0 && i / every(perSection, kMotions) < kMotions) {
            const int record = i / every(perSection, kMotions);
            library << MotionEntryLine(record) << "\r\n";
            motions << MotionRecordLine(record) << "\r\n";
            items.push_back(MotionName(record));
        }
    }
    library << "[SCENERY]\r\n";
    for (int i = 0; i < perSection; ++i) {
        char variable[8];
        std::snprintf(variable, sizeof variable, "%04X", 0x0280 + 2 * (i % 8));
        library << "Mask " << i << ":" << variable << ":And:000" << 1 + i % 8 << ":0\r\n";
        if (i % every(perSection, kMasks) == 0 && masks.size() < kMasks) masks.push_back("Mask " + std::to_string(i));
    }
    library << "[TIMERS]\r\n";
    for (int i = 0; i < perSection; ++i) {
        library << "Timer " << i << "(Timer):FF:Range:" << 10 + i % 50 << ":" << 100 + i % 50 << "\r\n";
        if (i % every(perSection, kTimers) == 0 && timers.size() < kTimers) {
            timers.push_back("Timer " + std::to_string(i) + "(Timer)");
        }
    }
    for (const auto* picks : {&ranges, &masks, &timers}) items.insert(items.end(), picks->begin(), picks->end());
    return items;
}

// The mixed library in a folder of its own, with the arguments of quorvel-cli's build of its items.
struct LargeImportCase {
    ScratchFolder folder;
    std::vector<std::string> buildArgs;

    explicit LargeImportCase(int entries) {
        const auto items = WriteMixedLibrary(folder.path(), entries);
        buildArgs = {"--dir", folder.path().string(), "build", "aircraft", "Bench", "--no-send", "--no-register"};
        buildArgs.insert(buildArgs.end(), items.begin(), items.end());
    }
};

}  // namespace quorvel::bench
