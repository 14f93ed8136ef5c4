/*
 * Runs the list command: loads the macro library from the program folder and prints every entry as
 * a tab-separated line. Each field is then checked the way a build would read it. Fields whose
 * reading differs from their text, and motion entries flagged by the motion check, produce
 * warnings on err and exit code 1.
 */
#include "cli/list_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/encodings.h"
#include "core/fatal_error.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

// How a build reads a word field, when that is not what the field says.
std::optional<std::string> HexFieldReading(const std::string& text) {
    // ParseHexWord throws FatalError on text that is not hexadecimal; that case becomes a warning
    // instead of ending the command.
    try {
        const WordBytes word = ParseHexWord(text);
        // Length is measured after trimming blanks, so " 1A2B " counts as four digits and gives no
        // warning.
        if (TrimBlanks(text).size() <= 4) return std::nullopt;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", word.value());
        return std::string("is read as ") + hex + " (only its first four digits count)";
    } catch (const FatalError&) {
        return "is not hexadecimal: a build with it ends the program";
    }
}

// How a build reads a range limit, when that is not what the field says.
std::optional<std::string> LimitFieldReading(const std::string& text) {
    const double read = LeadingNumber(text);
    double word = read;
    ClampToWord(word);
    // The plain-number test comes first, so text that is not plain reports only the number read
    // from it, never the clamp.
    if (!IsPlainNumberText(text)) return "is read as " + NumberText(read);
    // ClampToWord has already run on word, so the message reports the clamped value.
    if (read > 32767 || read < -32767) return "is clamped to " + NumberText(word);
    return std::nullopt;
}

// How a build reads a timer value, when that is not what the field says.
std::optional<std::string> TimerFieldReading(const std::string& text) {
    if (!IsPlainNumberText(text)) return "is not a number: a build refuses it";
    // Rounded in the current rounding mode, by default to nearest: 65535.4 becomes 65535 and
    // passes, 65535.6 becomes 65536 and is reported as a word.
    const double value = std::nearbyint(LeadingNumber(text));
    if (value >= 0 && value <= 65535) return std::nullopt;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", WordOfNumber(value).value());
    return std::string("becomes the word ") + hex;
}

// The warnings about the fields of an entry that a build does not read as written.
std::vector<std::string> FieldWarnings(const MacroEntry& entry) {
    // text refers to a string inside entry, which outlives readings within this function.
    struct Reading {
        const char* field;
        const std::string& text;
        std::optional<std::string> how;
    };
    std::vector<Reading> readings;
    // The Timers section is tested before the shape; entries of any other shape than range or mask
    // get no field checks.
    if (entry.section == LibrarySection::Timers) {
        readings.push_back({"value1", entry.value1, TimerFieldReading(entry.value1)});
        readings.push_back({"value2", entry.value2, TimerFieldReading(entry.value2)});
    } else if (entry.shape == MacroShape::Range || entry.shape == MacroShape::SpecialRange) {
        readings.push_back({"variable", entry.variable, HexFieldReading(entry.variable)});
        readings.push_back({"value1", entry.value1, LimitFieldReading(entry.value1)});
        readings.push_back({"value2", entry.value2, LimitFieldReading(entry.value2)});
    } else if (entry.shape == MacroShape::Mask || entry.shape == MacroShape::SpecialMask) {
        readings.push_back({"variable", entry.variable, HexFieldReading(entry.variable)});
        readings.push_back({"value1", entry.value1, HexFieldReading(entry.value1)});
    }
    std::vector<std::string> warnings;
    for (const Reading& reading : readings) {
        if (!reading.how) continue;
        std::string warning = "\"";
        warning.append(entry.name).append("\": ").append(reading.field).append(" \"").append(reading.text);
        // Each warning reads: "NAME": field "TEXT" how.
        warnings.push_back(warning.append("\" ").append(*reading.how));
    }
    return warnings;
}

}  // namespace

int ListCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    if (!command.args.empty()) throw UsageError{"list takes no arguments"};
    const auto folder = ProgramFolder(command.folder, err);
    if (!folder) return kCliFailure;
    ConsoleMessages messages(out, err, *folder);
    AppState state(messages);
    state.programFolder = *folder;
    // Library messages go through ConsoleMessages, but its failed() is never consulted, so they do
    // not set the exit status.
    LoadMacroLibrary(state);
    // Built once and asked only about motion entries outside the Timers section.
    MotionFieldCheck motions(*folder);
    int status = kCliSuccess;
    for (const auto& e : state.library.entries) {
        out << SectionName(e.section) << '\t' << e.name << '\t' << e.variable << '\t' << e.macroType << '\t' << e.value1
            << '\t' << e.value2 << '\n';
        std::vector<std::string> warnings = FieldWarnings(e);
        if (e.section != LibrarySection::Timers && IsMotion(e.shape)) {
            std::ranges::move(motions.WarningsOf(e.name, e.shape), std::back_inserter(warnings));
        }
        for (const std::string& warning : warnings) {
            err << kCliPrefix << warning << "\n";
            // A warning sets exit code 1 but listing goes on to the last entry.
            status = kCliFailure;
        }
    }
    return status;
}

}  // namespace quorvel
