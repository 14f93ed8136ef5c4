/*
 * Fixed inputs for the fuzz targets that read build lists back: a macro library and a set of
 * motion records. Each function builds its object once, as a function-local static, and returns it
 * by const reference, so every call in a process gets the same object. Each of the four motion
 * records begins with the name and type of one of the library's AIRCRAFT animation entries, so a
 * build of those entries can find a record for each.
 */
#pragma once

#include <string>
#include <vector>

#include "core/macro_library.h"

// A library and motion records with an entry of every kind, shared by the
// targets that read build lists back.
namespace quorvel::fuzz {

inline const MacroLibrary& EveryKindLibrary() {
    // Each entry gives its section, its name, a code, a type and two values; the entries with a
    // parenthesised type in their name carry "0" in code and values.
    static const MacroLibrary library{{
        {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
        {"AIRCRAFT", "Lights", "0BC8", "And", "0004", "0"},
        {"AIRCRAFT", "Smoke(Special)", "1234", "SPECIALR", "1", "5"},
        {"AIRCRAFT", "Strobe(Special)", "1234", "SPECIALA", "0002", "0"},
        {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"},
        {"AIRCRAFT", "Door(Custom)", "0", "CUSTOMH", "0", "0"},
        {"AIRCRAFT", "Nose(Wheel)", "0", "WHEEL", "0", "0"},
        {"AIRCRAFT", "My Gear(Gear)", "0", "GEAR", "0", "0"},
        {"SCENERY", "Night", "028C", "Range", "1", "2"},
        {"SCENERY", "On Ground", "07D4", "And", "0001", "0"},
        {"TIMERS", "Blink(Timer)", "FF", "Range", "60", "100"},
    }};
    return library;
}

inline const std::vector<std::string>& EveryKindMotions() {
    // The name and type lead each record, as the targets read them with MotionRecordField fields 1
    // and 2.
    static const std::vector<std::string> motions{
        "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:",
        "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:",
        "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:1:1:0:1:",
        "My Gear(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:1:",
    };
    return motions;
}

}  // namespace quorvel::fuzz
