/*
 * Helpers for writing expected values and inputs in the motion tests. Bytes and WordBytes turn
 * hand-written hex into single-space-separated byte pairs, and Join concatenates non-empty pieces.
 * MotionLines wraps records as a found motions.dat behind header lines.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motions/motion_generators.h"
#include "support/hex_bytes.h"

namespace quorvel::testing {

// Expected bytes written as in the design notes: pairs, "/" marking calls.
inline std::string Bytes(std::string_view text) {
    // Tokens are split on any whitespace and "/" markers are dropped, so "46 18 / 00" becomes "46
    // 18 00".
    std::istringstream in{std::string(text)};
    std::string pair;
    std::string normal;
    while (in >> pair) {
        if (pair == "/") continue;
        if (!normal.empty()) normal += ' ';
        normal += pair;
    }
    return normal;
}

// Expected words "0046 0018 ..." as their bytes, low byte first.
inline std::string WordBytes(std::string_view words) {
    std::istringstream in{std::string(words)};
    std::string word;
    std::string normal;
    while (in >> word) {
        if (!normal.empty()) normal += ' ';
        // Each word is read as four hex digits and its two halves are swapped, so "0046" gives "46
        // 00".
        normal += word.substr(2, 2) + " " + word.substr(0, 2);
    }
    return normal;
}

inline std::string Join(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const auto& part : parts) {
        // Empty parts are skipped so they add no double spaces: Join({"a", "", "b"}) gives "a b".
        if (part.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += part;
    }
    return joined;
}

inline MotionFileLines MotionLines(std::vector<std::string> records) {
    // A comment line, a lone ";" and a blank line come before the records, so every reader under
    // test must skip such lines.
    records.insert(records.begin(), {";Motions Data File created  01/02/25  10:00:00", ";", "  "});
    // The true flag marks the file as found. A default MotionFileLines is what the tests use for a
    // missing file.
    return {true, std::move(records)};
}

}  // namespace quorvel::testing
