/*
 * Supports the Try SDL window without writing any file. It assembles a build list into code,
 * turning the two error types a build would stop on into a failure value. It takes an SDL kind
 * from a file name, falling back to the window's kind. It captions each variable the code reads
 * with names from the Variable List and from library entries that test the same variable. It sums
 * up a strip of drawn ticks as a blink period or as a count.
 */
#include "sdl/build/try_sdl.h"

#include <cstdio>

#include "core/build_error.h"
#include "core/encodings.h"
#include "core/fatal_error.h"
#include "motions/custom_form.h"
#include "sdl/fsds/sdl_file_name.h"

namespace quorvel {
namespace {

// Four upper-case hex digits, zero padded: 0x4E gives "004E". A 16-bit word never needs more than
// four, so the eight-byte buffer always holds it and its terminator.
std::string Hex(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

// "Elevator----------------------4E" names the elevator.
std::string VariableListName(std::string_view caption) { return std::string(caption.substr(0, caption.find('-'))); }

// The variable a library entry tests, in the space it reads it in.
std::optional<VariableName> TestedVariable(const MacroEntry& entry, SdlKind kind) {
    // Scenery code, and any entry outside the Aircraft section, reads global variables. Only
    // Aircraft-section entries in aircraft code read aircraft variables.
    const VariableSpace space = kind == SdlKind::Scenery || entry.section != LibrarySection::Aircraft
                                    ? VariableSpace::Global
                                    : VariableSpace::Aircraft;
    // Timer entries test the tick counter whatever their shape or space, so this check comes
    // before the shape switch.
    if (entry.section == LibrarySection::Timers) return kTickCounter;
    switch (entry.shape) {
        case MacroShape::SpecialRange:
        // Special shapes test word 0060 in the chosen space and ignore the entry's own variable
        // field.
        case MacroShape::SpecialMask: return VariableName{space, 0x0060};
        case MacroShape::Range:
        case MacroShape::Mask: break;
        default: return std::nullopt;
    }
    // Range and Mask entries name their own word. One whose variable is not a hex word tests
    // nothing and adds no name.
    const auto word = HexWordOf(entry.variable);
    if (!word) return std::nullopt;
    return VariableName{space, *word};
}

// Names come in a fixed order: the tick counter label, then Variable List captions (aircraft space
// only, matched by word), then every library entry whose tested variable matches. Duplicates are
// kept.
std::vector<std::string> NamesOf(VariableName variable, SdlKind kind, const MacroLibrary& library) {
    std::vector<std::string> names;
    if (variable == kTickCounter) names.emplace_back("Tick counter");
    if (variable.space == VariableSpace::Aircraft) {
        for (const VariableItem& item : VariableList()) {
            if (HexWordOf(item.variable) == variable.word) names.push_back(VariableListName(item.caption));
        }
    }
    for (const MacroEntry& entry : library.entries) {
        if (TestedVariable(entry, kind) == variable) names.push_back(entry.name);
    }
    return names;
}

}  // namespace

CodeOrFailure BuildListCodeOrProblem(const AppState& state, const BuildList& list, SdlKind kind) {
    // An empty list gives empty code without assembling, which the window shows as "No code".
    if (list.items.empty()) return std::string();
    try {
        MotionFileSource motions(state.programFolder);
        return AssembleSdlBytes(kind, list, state.library, motions);
    } catch (const BuildError& error) {
        return GenerationFailure(state.programFolder, error);
    } catch (const FatalError& error) {
        // A build would end the program here; trying the code writes nothing, so it need not.
        const Message& message = error.message();
        // The failure names no file, is a Parse at offset 0, and carries the fatal message's text
        // both as its cause and as its message.
        return BuildFailure{BuildFailureKind::Generation, {{}, FileOperation::Parse, 0, message.text}, message};
    }
}

SdlKind KindOfSdlOrWindowKind(const std::string& fileName, SdlKind window) {
    return KindNamedBy(fileName).value_or(window);
}

std::vector<VariableRow> VariableRows(std::string_view code, SdlKind kind, const MacroLibrary& library) {
    std::vector<VariableRow> rows;
    for (const VariableName variable : VariablesRead(code, kind)) {
        const bool global = variable.space == VariableSpace::Global;
        std::string caption = (global ? "global " : "") + Hex(variable.word);
        const auto names = NamesOf(variable, kind, library);
        // Two spaces before the first name and commas between the rest: "global 05FC" with names
        // "Tick counter" and "Fin Beacon(Timer)" gives "global 05FC  Tick counter, Fin
        // Beacon(Timer)".
        for (std::size_t i = 0; i < names.size(); ++i) caption += (i == 0 ? "  " : ", ") + names[i];
        rows.push_back({variable, caption, (global ? "var_global_" : "var_") + Hex(variable.word)});
    }
    return rows;
}

std::string DescribeTicks(const std::vector<bool>& drawn) {
    std::vector<std::size_t> starts;  // ticks at which the part comes back
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        if (drawn[i] && !drawn[i - 1]) starts.push_back(i);
    }
    if (starts.size() >= 2) {
        const std::size_t period = starts.back() - starts[starts.size() - 2];
        std::size_t on = 0;
        while (on < period && drawn[starts[starts.size() - 2] + on]) ++on;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(period) / kTicksPerSecond);
        return "drawn " + std::to_string(on) + " ticks, hidden " + std::to_string(period - on) +
               " ticks, a period of " + std::to_string(period) + " ticks (" + seconds + " s)";
    }
    // With fewer than two rises no whole blink is known, so only the drawn ticks are counted.
    std::size_t count = 0;
    for (const bool tick : drawn) count += tick ? 1 : 0;
    return "drawn in " + std::to_string(count) + " of " + std::to_string(drawn.size()) + " ticks";
}

}  // namespace quorvel
