/*
 * Runs an SDL file from the command line. The arguments are parsed into a RunRequest and the file
 * is read whole. Without --ticks, one run prints its trace and, on success, its placement matrix.
 * With --ticks, the file runs once per tick and each tick prints whether it drew. Bad arguments
 * surface as UsageError from Parse and ParseSet and end with exit code 2 and a hint; an unreadable
 * file or failing code ends with 1. One step budget is shared by all ticks and bounds the total
 * work of a run.
 */
#include "cli/run_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "core/encodings.h"
#include "core/text_file.h"
#include "sdl/build/sdl_reader.h"
#include "sdl/code/sdl_run.h"

namespace quorvel {
namespace {

// Exit codes: 0 for success, 1 for a file that cannot be read or code that fails, 2 for bad
// arguments.
constexpr int kSuccess = 0;
constexpr int kBadCode = 1;
constexpr int kUsage = 2;
// Largest count --ticks accepts; a larger one is a usage error, as is anything below 1.
constexpr int kMaxTicks = 1000000;
// The most instructions one run with --ticks carries out, over all its ticks.
constexpr std::size_t kMaxStepsOfARun = 10000000;

// The parsed arguments; an option not given leaves its optional empty and the values as --set left
// them.
struct RunRequest {
    std::filesystem::path file;
    VariableValues values;
    std::optional<int> ticks;
    std::optional<SdlKind> kind;
};

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A trailing character leaves end short of the text's end, and an overflow sets error, so both
    // refuse. from_chars takes no leading '+', so "+5" is refused while "-4" parses.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "004E=8192" or "global:028C=-4".
void ParseSet(std::string_view text, VariableValues& values) {
    // Copied whole for the message, because text loses its "global:" prefix below.
    const std::string shown(text);
    VariableName variable;
    if (text.starts_with("global:")) {
        variable.space = VariableSpace::Global;
        // Seven is the length of "global:".
        text.remove_prefix(7);
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) throw UsageError{"--set needs VAR=VALUE, not \"" + shown + "\""};
    const std::string_view word = text.substr(0, equals);
    const auto parsed = HexWordOf(word);
    if (!parsed) {
        throw UsageError{"--set: \"" + std::string(word) + "\" is not one to four hexadecimal digits"};
    }
    variable.word = *parsed;
    const auto value = ParseNumber<int>(text.substr(equals + 1));
    // Both signed and unsigned 16-bit readings are allowed, so the range is -32768 to 65535.
    if (!value || *value < -32768 || *value > 65535) {
        throw UsageError{"--set: \"" + std::string(text.substr(equals + 1)) + "\" is not a 16-bit decimal value"};
    }
    // Going through uint16_t keeps the bit pattern: 65535 is stored as -1, 32768 as -32768, and -4
    // stays -4.
    values.Set(variable, static_cast<std::int16_t>(static_cast<std::uint16_t>(*value)));
}

RunRequest Parse(const std::vector<std::string>& args) {
    RunRequest request;
    bool haveFile = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        // Each option that takes a value checks this before it reads args[at + 1].
        const bool hasValue = at + 1 < args.size();
        if (arg == "--set") {
            if (!hasValue) throw UsageError{"--set needs VAR=VALUE"};
            // The pre-increment consumes VAR=VALUE, so the loop does not take it for the file
            // name.
            ParseSet(args[++at], request.values);
        } else if (arg == "--ticks") {
            // A missing value reads as no number and gets the same message as a bad one.
            const auto ticks = hasValue ? ParseNumber<int>(args[at + 1]) : std::nullopt;
            if (!ticks || *ticks < 1 || *ticks > kMaxTicks) {
                throw UsageError{"--ticks needs a number of ticks from 1 to " + std::to_string(kMaxTicks)};
            }
            request.ticks = *ticks;
            ++at;
        } else if (arg == "--kind") {
            const std::string kind = hasValue ? args[at + 1] : "";
            // A missing value reads as "", which this check refuses.
            if (kind != "aircraft" && kind != "scenery") throw UsageError{"--kind is aircraft or scenery"};
            request.kind = kind == "aircraft" ? SdlKind::Aircraft : SdlKind::Scenery;
            ++at;
        } else if (arg.starts_with("--") || haveFile) {
            throw UsageError{"run: unexpected \"" + arg + "\""};
        } else {
            request.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) throw UsageError{"run needs an SDL file"};
    return request;
}

SdlKind KindOf(const RunRequest& request) {
    if (request.kind) return *request.kind;
    // Used only when --kind was not given.
    return KindOfSdlOrAircraft(request.file);
}

// Gives 0 for a successful run. Otherwise it expects the failing run to carry errorOffset, writes
// the file, offset and error text, and gives 1.
int Report(const std::string& file, const SdlRun& run, std::ostream& err) {
    if (run.ok()) return kSuccess;
    char offset[16];
    // At least four upper-case hex digits: offset 0x1A prints 001A, and 0x12345 prints all five
    // digits.
    std::snprintf(offset, sizeof offset, "%04zX", *run.errorOffset);
    err << "quorvel-cli: " << file << ": error at " << offset << ": " << run.error << "\n";
    return kBadCode;
}

}  // namespace

int RunSdlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunRequest request;
    try {
        request = Parse(args);
    } catch (const UsageError& usage) {
        err << "quorvel-cli: " << usage.text << "\nTry 'quorvel-cli --help'.\n";
        return kUsage;
    }
    // The path's text, used in messages only; the reads below take the path itself.
    const std::string file = platform::TextOfPath(request.file);
    const auto bytes = ReadWholeFile(request.file);
    if (!bytes) {
        err << "quorvel-cli: cannot read " << FailureLine(bytes.failure()) << "\n";
        return kBadCode;
    }
    const SdlKind kind = KindOf(request);
    // Without --ticks: one traced run, with the matrix only when the run succeeded.
    if (!request.ticks) {
        const SdlRun run = RunSdl(*bytes, kind, request.values);
        out << FormatTrace(run);
        if (run.ok()) out << FormatMatrix(run.placement) << "\n";
        return Report(file, run, err);
    }
    // The budget left for the whole run. Each tick may use the smaller of kMaxRunSteps and what
    // remains.
    std::size_t stepsLeft = kMaxStepsOfARun;
    for (int tick = 1; tick <= *request.ticks; ++tick) {
        const std::size_t maxSteps = std::min(kMaxRunSteps, stepsLeft);
        const SdlRun run = RunTick(*bytes, kind, request.values, maxSteps, RunTrace::None);
        // A failure is blamed on the overall budget only when this tick was cut below kMaxRunSteps
        // and used every step it got. For example, with 300 steps left a tick gets maxSteps 300,
        // and failing after exactly 300 steps gives this message; any other failure goes to
        // Report.
        if (!run.ok() && maxSteps < kMaxRunSteps && run.stepsTaken == maxSteps) {
            err << "quorvel-cli: " << file << ": stopped in tick " << tick << " of " << *request.ticks
                << ": the run reached " << kMaxStepsOfARun
                << " steps over all its ticks, the most one run carries out\n";
            return kBadCode;
        }
        if (!run.ok()) return Report(file, run, err);
        // Only a successful tick reaches here and draws on the shared budget.
        stepsLeft -= run.stepsTaken;
        out << "tick " << tick << (run.drawn ? " drawn" : " hidden")
            << std::endl;  // flushed: a long run shows each tick as it ends
    }
    return kSuccess;
}

// Hands the command's arguments to RunSdlCommand unchanged.
int RunCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    return RunSdlCommand(command.args, out, err);
}

}  // namespace quorvel
