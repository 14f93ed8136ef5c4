#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The large case of the speed goals: a library of 10,000 entries and a
// motions.dat of 10,000 records (about 1 MB together), and a build of 75
// animation items whose records lie spread over the file; scaled, the same
// with 100,000 of each (about 10 MB).
namespace quorvel::bench {

inline constexpr int kLibrarySize = 10000;
inline constexpr int kMotionRecords = 10000;
inline constexpr int kBuildItems = 75;
inline constexpr int kRecordStride = 131;

// A motion record of each kind, by the pattern of the editors' records.
inline std::string MotionRecordLine(int index) {
    const std::string n = std::to_string(index);
    switch (index % 4) {
        case 0: return "Tail " + n + "(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:";
        case 1: return "Door " + n + "(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:";
        case 2: return "Nose " + n + "(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:1:";
        default: return "Main " + n + "(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:1:";
    }
}

// The records the build picks: spread from the end of the file backwards,
// over the same share of a larger file.
inline std::vector<int> BuildRecordIndices(int records = kMotionRecords) {
    const int stride = kRecordStride * std::max(1, records / kMotionRecords);
    std::vector<int> indices;
    for (int i = 0; i < kBuildItems; ++i) indices.push_back(records - 1 - i * stride);
    return indices;
}

// The library entry of a motion record: its name and type.
inline std::string MotionEntryLine(int index) {
    const std::string line = MotionRecordLine(index);
    const auto nameEnd = line.find(':');
    const auto typeEnd = line.find(':', nameEnd + 1);
    return line.substr(0, nameEnd) + ":0:" + line.substr(nameEnd + 1, typeEnd - nameEnd - 1) + ":0:0";
}

inline std::string MotionName(int index) {
    const std::string line = MotionRecordLine(index);
    return line.substr(0, line.find(':'));
}

// quorvel.cfg: condition macros in all three sections, then the motions of
// the build at the end of the aircraft section; entries in all, the build's
// motions those of a motions.dat of as many records.
inline void WriteLargeLibrary(const std::filesystem::path& file, int entries = kLibrarySize) {
    std::ofstream out(file, std::ios::binary);
    const int conditions = entries - kBuildItems;
    out << "; a large library\r\n[AIRCRAFT]\r\n";
    for (int i = 0; i < conditions / 3; ++i) out << "Range " << i << ":0BC8:Range:0:100\r\n";
    for (const int index : BuildRecordIndices(entries)) out << MotionEntryLine(index) << "\r\n";
    out << "[SCENERY]\r\n";
    for (int i = conditions / 3; i < 2 * conditions / 3; ++i) out << "Mask " << i << ":028C:And:0004:0\r\n";
    out << "[TIMERS]\r\n";
    for (int i = 2 * conditions / 3; i < conditions; ++i) out << "Timer " << i << "(Timer):FF:Range:60:100\r\n";
}

inline void WriteLargeMotionFile(const std::filesystem::path& file, int records = kMotionRecords) {
    std::ofstream out(file, std::ios::binary);
    out << ";Motions Data File\r\n";
    for (int i = 0; i < records; ++i) out << MotionRecordLine(i) << "\r\n";
}

// A list file of the build's items, for "quorvel-cli build --from".
inline void WriteLargeListFile(const std::filesystem::path& file, int records = kMotionRecords) {
    std::ofstream out(file, std::ios::binary);
    out << "; the large case's build\r\n[AIRCRAFT]\r\n";
    for (const int index : BuildRecordIndices(records)) out << MotionName(index) << ":TRUE\r\n";
}

}  // namespace quorvel::bench
