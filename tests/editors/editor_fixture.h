#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel::testing {

// A program folder with a small library and a complete quorvel.ini, loaded
// as the program loads them at start.
class EditorTest : public ::testing::Test {
protected:
    static constexpr const char* kLibrary =
        "; my library\r\n"
        "[AIRCRAFT]\r\n"
        "Gear Up:0BE8:Range:0:0\r\n"
        "Beacons(Special):0D0C:SPECIALA:2:0\r\n"
        "Taxi Lamps(Special):0D0C:SPECIALA:8:0\r\n"
        "\r\n"
        "[SCENERY]\r\n"
        "Day:028C:And:1:0\r\n"
        "Winter:06F8:Range:0:0\r\n"
        "[TIMERS]\r\n"
        "Beacon 1s(Timer):FF:Range:20:40\r\n";

    void SetUp() override { StartWith(kLibrary); }

    void StartWith(const std::string& library) {
        folder.Write("quorvel.cfg", library);
        state.programFolder = folder.path();
        LoadMacroLibrary(state);
        ASSERT_TRUE(WriteSettings(state));
    }

    std::string Library() const { return folder.Read("quorvel.cfg"); }

    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
};

// The library with one line put in directly after the line `after`.
inline std::string WithLineAfter(std::string library, const std::string& after, const std::string& line) {
    const auto at = library.find(after + "\r\n");
    if (at == std::string::npos) return library + "<" + after + " missing>";
    return library.insert(at + after.size() + 2, line + "\r\n");
}

}  // namespace quorvel::testing
