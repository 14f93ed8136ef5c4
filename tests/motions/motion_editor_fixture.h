/*
 * Gives each motion editor test its own temporary program folder. The folder holds a small macro
 * library written as quorvel.cfg, which is loaded into an AppState that reports through a
 * MessageRecorder. Settings are written to quorvel.ini during SetUp. Tests read files back by name
 * and inspect shown messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel::testing {

// A program folder with a small library and a complete quorvel.ini, loaded.
class MotionEditorTest : public ::testing::Test {
protected:
    // The lines use CRLF. The single [AIRCRAFT] entry is what AircraftLines in the tests expects
    // to find after any new entries.
    static constexpr const char* kLibrary =
        "[AIRCRAFT]\r\nGear Lights:6E:Range:0:100\r\n[SCENERY]\r\nBeacon:0BC8:And:0001:0\r\n[TIMERS]\r\n";

    // The library is written before the folder is set and loaded. A failed settings write aborts
    // the test through ASSERT_TRUE.
    void SetUp() override {
        folder.Write("quorvel.cfg", kLibrary);
        state.programFolder = folder.path();
        LoadMacroLibrary(state);
        ASSERT_TRUE(WriteSettings(state));
    }

    std::string Read(const std::string& name) const { return folder.Read(name); }
    std::vector<Message> Shown() const { return messages.shown; }
    // The last line of motions.dat.
    std::string LastRecord() const {
        const std::string content = Read("motions.dat");
        const auto end = content.rfind("\r\n");
        const auto begin = content.rfind("\r\n", end - 1);
        return content.substr(begin + 2, end - begin - 2);
    }

    TempProgramFolder folder;
    MessageRecorder messages;
    // This is declared after messages because it is built from it, and members are constructed in
    // declaration order.
    AppState state{messages};
};

}  // namespace quorvel::testing
