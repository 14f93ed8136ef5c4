/*
 * Recovers a build list from SDL bytes by finding a sequence of library macros whose separately
 * built fragments, laid end to end, reproduce the bytes exactly. CandidatesOf keeps the library
 * entries a build would use and gives each the shape its fragment has. SdlReader::MatchesAt builds
 * every candidate at an offset, reading range or timer limits out of the bytes first, and keeps
 * those whose fragment fits there. Read walks these matches depth first, keeping one limit record
 * per name in limitsOf_ and marking offsets that lead nowhere in failedAt_. When no path reaches
 * the end, Problem disassembles the bytes at the furthest offset reached to say what no macro
 * makes, and ReadSdlFile turns that into an error message.
 */
#include "sdl/sdl_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "core/build_error.h"
#include "core/fatal_error.h"
#include "core/word_writer.h"
#include "sdl/build_items.h"
#include "sdl/disassembler.h"
#include "sdl/list_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Bytes that come before a range fragment's own words when an aircraft build uses a range entry
// from the scenery section; MatchesAt shifts both limit positions by this amount.
constexpr std::size_t kScenerySwitchBytes = 6;
// Where the limit words stand in a range fragment and the two values in a timer fragment.
constexpr std::size_t kRangeLowerAt = 6;
constexpr std::size_t kRangeUpperAt = 8;
constexpr std::size_t kAircraftTimerAt[2] = {14, 32};
constexpr std::size_t kSceneryTimerAt[2] = {8, 20};
constexpr std::uint16_t kWordRange = 65535;
// Words up to this value read as positive limits; larger words read as negative ones.
constexpr std::uint16_t kLargestPositiveLimit = 32767;

// A limit text that the build turns into this word: a negative limit is
// stored as itself plus 65535, so 65535 needs a small negative fraction.
std::string LimitTextOf(std::uint16_t word) {
    if (word <= kLargestPositiveLimit) return std::to_string(word);
    if (word == kWordRange) return "-0.25";
    // For example, word 65530 gives "-5", which the build stores as -5 + 65535 = 65530 again.
    return std::to_string(static_cast<int>(word) - kWordRange);
}

// How a candidate is matched: Timer and Range read their limits from the bytes before building,
// Mask tries both truth values, and Motion is built once and compared as it is.
enum class Shape { Timer, Range, Mask, Motion };

// motionTried keeps a failed Motion build from being retried, because a failed build leaves
// motionBytes unset.
struct Candidate {
    const MacroEntry* entry = nullptr;
    Shape shape = Shape::Motion;
    std::optional<std::string> motionBytes;  // generated at first need
    bool motionTried = false;
};

// One way to name the fragment at an offset.
struct Match {
    // The next fragment starts at the match's offset plus length; limits is set only for Range and
    // Timer matches.
    BuildItem item;
    std::optional<LimitRecord> limits;
    std::size_t length = 0;
};

// The TIMERS section decides before the macro type does, and SPECIALR and SPECIALA count only for
// aircraft. Any other aircraft entry is a Motion, while any other scenery entry gets no shape and
// is never offered.
std::optional<Shape> ShapeOf(const MacroEntry& entry, SdlKind kind) {
    const std::string type = ToUpper(entry.macroType);
    const bool aircraft = kind == SdlKind::Aircraft;
    if (ToUpper(entry.section) == "TIMERS") return Shape::Timer;
    if (type == "RANGE" || (aircraft && type == "SPECIALR")) return Shape::Range;
    if (type == "AND" || (aircraft && type == "SPECIALA")) return Shape::Mask;
    if (aircraft) return Shape::Motion;
    return std::nullopt;
}

// Every name the window offers, each for the entry a build of it uses, in library order.
std::vector<Candidate> CandidatesOf(const MacroLibrary& library, SdlKind kind) {
    std::vector<Candidate> candidates;
    for (const MacroEntry& entry : library.entries) {
        if (kind == SdlKind::Scenery && ToUpper(entry.section) == "AIRCRAFT") continue;
        // Only the entry that BuiltEntry resolves the name to is kept, so among entries sharing a
        // name, only the one a build would use is tried.
        if (BuiltEntry(library, kind, entry.name) != &entry) continue;
        if (const auto shape = ShapeOf(entry, kind)) candidates.push_back({&entry, *shape, std::nullopt, false});
    }
    return candidates;
}

class SdlReader {
public:
    // failedAt_ holds one flag per two-byte offset, indexed by offset / 2.
    SdlReader(std::string_view bytes, SdlKind kind, const MacroLibrary& library, MotionFileSource& motions)
        : bytes_(bytes),
          kind_(kind),
          library_(library),
          motions_(motions),
          candidates_(CandidatesOf(library, kind)),
          failedAt_(bytes.size() / 2 + 1, false) {}

    std::variant<BuildList, SdlReadProblem> Read();

private:
    // A frame of the search: next indexes the match to try next, so the match currently in use is
    // matches[next - 1].
    struct Step {
        std::size_t offset;
        std::vector<Match> matches;
        std::size_t next = 0;
        bool setLimits = false;  // whether the match taken here gave its name its limits
    };

    std::vector<Match> MatchesAt(std::size_t offset);
    void AddMatch(std::vector<Match>& matches, std::size_t offset, const MacroEntry& entry, bool whenFalse,
                  std::optional<LimitRecord> limits);
    const std::optional<std::string>& MotionBytes(Candidate& candidate);
    std::string Build(const BuildItem& item, const std::optional<LimitRecord>& limits);
    bool Fits(const std::string& fragment, std::size_t offset) const {
        // An empty fragment, which is what a failed Build returns, never fits. A fragment running
        // past the end compares unequal because compare takes only the bytes that are left.
        return !fragment.empty() && bytes_.compare(offset, fragment.size(), fragment) == 0;
    }
    bool LimitsAgree(const Match& match) const;
    SdlReadProblem Problem() const;

    std::string_view bytes_;
    SdlKind kind_;
    const MacroLibrary& library_;
    MotionFileSource& motions_;
    std::vector<Candidate> candidates_;
    std::vector<bool> failedAt_;
    // Every item of a name builds with the same limits: the last ones given.
    std::map<std::string, LimitRecord> limitsOf_;
    // The furthest offset at which the search found nothing to match; Problem reports from here.
    std::size_t stuckAt_ = 0;
    // Set when a path grows past kBuildListCapacity, so Problem reports the count instead of an
    // instruction.
    bool tooMany_ = false;
};

// Assembles a build list of this one item, so the result is exactly the bytes the item
// contributes. A BuildError or FatalError yields an empty string, which Fits rejects.
std::string SdlReader::Build(const BuildItem& item, const std::optional<LimitRecord>& limits) {
    BuildList one;
    one.items.push_back(item);
    if (limits) one.limits.push_back(*limits);
    try {
        return AssembleSdlBytes(kind_, one, library_, motions_);
    } catch (const BuildError&) {
    } catch (const FatalError&) {
        // A library word that is not hexadecimal makes nothing to compare with.
    }
    return {};
}

// A Motion fragment is built with (TRUE) and no limits and does not depend on the offset, so it is
// built at most once per candidate and reused at every offset.
const std::optional<std::string>& SdlReader::MotionBytes(Candidate& candidate) {
    if (!candidate.motionTried) {
        candidate.motionTried = true;
        std::string bytes = Build({candidate.entry->name, "(TRUE)"}, std::nullopt);
        if (!bytes.empty()) candidate.motionBytes = std::move(bytes);
    }
    return candidate.motionBytes;
}

void SdlReader::AddMatch(std::vector<Match>& matches, std::size_t offset, const MacroEntry& entry, bool whenFalse,
                         std::optional<LimitRecord> limits) {
    const BuildItem item{entry.name, whenFalse ? "(FALSE)" : "(TRUE)"};
    const std::string fragment = Build(item, limits);
    if (Fits(fragment, offset)) matches.push_back({item, std::move(limits), fragment.size()});
}

// Every candidate is tried at this offset in library order, so earlier names are searched first.
// wordOrNothing reads a word relative to offset, or nothing if it would run past the end, which
// skips range and timer candidates near the tail.
std::vector<Match> SdlReader::MatchesAt(std::size_t offset) {
    std::vector<Match> matches;
    const std::size_t left = bytes_.size() - offset;
    auto wordOrNothing = [&](std::size_t at) -> std::optional<std::uint16_t> {
        if (at + 2 > left) return std::nullopt;
        return WordAt(bytes_, offset + at);
    };
    for (Candidate& candidate : candidates_) {
        const MacroEntry& entry = *candidate.entry;
        switch (candidate.shape) {
            case Shape::Motion: {
                const auto& motion = MotionBytes(candidate);
                if (motion && Fits(*motion, offset)) matches.push_back({{entry.name, "(TRUE)"}, {}, motion->size()});
                break;
            }
            case Shape::Mask:
                AddMatch(matches, offset, entry, false, std::nullopt);
                AddMatch(matches, offset, entry, true, std::nullopt);
                break;
            case Shape::Range: {
                const bool switched = kind_ == SdlKind::Aircraft && ToUpper(entry.section) == "SCENERY";
                const std::size_t start = switched ? kScenerySwitchBytes : 0;
                const auto lower = wordOrNothing(start + kRangeLowerAt);
                const auto upper = wordOrNothing(start + kRangeUpperAt);
                if (!lower || !upper) break;
                // The limits are taken from the bytes themselves, and building with them checks
                // the rest of the fragment. For example, words 10 and 65530 give limits "10" and
                // "-5".
                const LimitRecord limits{entry.name, LimitTextOf(*lower), LimitTextOf(*upper)};
                AddMatch(matches, offset, entry, false, limits);
                AddMatch(matches, offset, entry, true, limits);
                break;
            }
            case Shape::Timer: {
                const auto& at = kind_ == SdlKind::Aircraft ? kAircraftTimerAt : kSceneryTimerAt;
                const auto first = wordOrNothing(at[0]);
                const auto second = wordOrNothing(at[1]);
                if (!first || !second) break;
                // Timer fragments are tried only with (FALSE), and both values are kept as
                // unsigned numbers without the negative mapping that ranges use.
                AddMatch(matches, offset, entry, false,
                         LimitRecord{entry.name, std::to_string(*first), std::to_string(*second)});
                break;
            }
        }
    }
    return matches;
}

// A match with limits is accepted only while its name has no limits yet or has these same ones,
// which keeps a single limit record per name.
bool SdlReader::LimitsAgree(const Match& match) const {
    if (!match.limits) return true;
    const auto known = limitsOf_.find(match.item.name);
    return known == limitsOf_.end() || known->second == *match.limits;
}

// Shows the first instruction decoded at stuckAt_ with its operands in hexadecimal. Failing that,
// it shows the first decode error, and with neither, the end of the file.
SdlReadProblem SdlReader::Problem() const {
    if (tooMany_) return {bytes_.size(), "the SDL holds more than 75 fragments, more than a build list holds"};
    const Disassembly found = Disassemble(bytes_.substr(stuckAt_));
    std::string instruction;
    if (!found.instructions.empty()) {
        const DecodedInstruction& first = found.instructions.front();
        instruction = std::string(first.name);
        for (const std::uint16_t operand : first.operands) {
            char word[8];
            std::snprintf(word, sizeof word, " %04X", operand);
            instruction += word;
        }
    } else if (!found.errors.empty()) {
        instruction = found.errors.front().text;
    } else {
        instruction = "the end of the file";
    }
    return {stuckAt_, instruction};
}

// A depth-first search over the ways to name the fragments, first names
// first; an offset from which no way reaches the end is not tried again.
std::variant<BuildList, SdlReadProblem> SdlReader::Read() {
    // An empty file gets no search at all.
    if (bytes_.empty()) return SdlReadProblem{0, "the file is empty"};
    std::vector<Step> path;
    path.push_back({0, MatchesAt(0)});
    if (path.back().matches.empty()) return Problem();
    while (!path.empty()) {
        Step& step = path.back();
        // Reaching the end leaves the path in place. Its last step is the end offset with no
        // matches, and the list below skips that step.
        if (step.offset == bytes_.size()) break;
        if (step.next == step.matches.size() || path.size() > kBuildListCapacity) {
            if (path.size() > kBuildListCapacity) {
                tooMany_ = true;
            } else {
                // Only a step whose matches are exhausted marks its offset as failed. A path cut
                // short for length does not, since a shorter path might still reach that offset.
                failedAt_[step.offset / 2] = true;
                stuckAt_ = std::max(stuckAt_, step.offset);
            }
            path.pop_back();
            // Undoes the limit record that the parent's current match added, so the parent's next
            // match can set its own.
            if (!path.empty() && path.back().setLimits) {
                limitsOf_.erase(path.back().matches[path.back().next - 1].item.name);
                path.back().setLimits = false;
            }
            continue;
        }
        const Match& match = step.matches[step.next++];
        const std::size_t next = step.offset + match.length;
        // Skips a match that leads to an offset already known to fail or whose limits clash with
        // those already recorded.
        if ((next < bytes_.size() && failedAt_[next / 2]) || !LimitsAgree(match)) continue;
        // Limits are recorded only by the first match that gives them, so backtracking erases only
        // records that this step added.
        step.setLimits = match.limits && !limitsOf_.contains(match.item.name);
        if (step.setLimits) limitsOf_.emplace(match.item.name, *match.limits);
        Step following{next, next < bytes_.size() ? MatchesAt(next) : std::vector<Match>{}};
        // A dead end one step ahead is marked and its limits undone without pushing a frame, so
        // that offset is never searched again.
        if (next < bytes_.size() && following.matches.empty()) {
            stuckAt_ = std::max(stuckAt_, next);
            if (step.setLimits) limitsOf_.erase(match.item.name);
            step.setLimits = false;
            failedAt_[next / 2] = true;
            continue;
        }
        path.push_back(std::move(following));
    }
    // An empty path means every branch from offset 0 failed.
    if (path.empty()) return Problem();
    BuildList list;
    // The match taken at each step except the final end step becomes one build item, in byte
    // order.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) list.items.push_back(path[i].matches[path[i].next - 1].item);
    // Limits come out in name order, from the map.
    for (const auto& [name, limits] : limitsOf_) list.limits.push_back(limits);
    return list;
}

}  // namespace

std::variant<BuildList, SdlReadProblem> ReadSdlBuildList(std::string_view bytes, SdlKind kind,
                                                         const MacroLibrary& library, MotionFileSource& motions) {
    return SdlReader(bytes, kind, library, motions).Read();
}

// A failure to read the file and a failure of the search both become an error message under the
// same opening sentence. The search failure's offset is shown in both decimal and hexadecimal.
std::variant<BuildList, Message> ReadSdlFile(const fs::path& path, SdlKind kind, const MacroLibrary& library,
                                             MotionFileSource& motions) {
    const std::string intro = "The SDL " + path.string() + " cannot be read back into a build list:\n";
    std::string why;
    const auto bytes = ReadFileToOpen(path, why);
    if (!bytes) return Message{intro + why, kSdlReadErrorTitle, MessageIcon::Error};
    auto list = ReadSdlBuildList(*bytes, kind, library, motions);
    if (const auto* problem = std::get_if<SdlReadProblem>(&list)) {
        char offset[64];
        std::snprintf(offset, sizeof offset, "at byte %zu (%04zX), ", problem->offset, problem->offset);
        return Message{intro + offset + "no macro of the library makes the code found there: " + problem->text,
                       kSdlReadErrorTitle, MessageIcon::Error};
    }
    return std::get<BuildList>(std::move(list));
}

SdlKind KindOfSdlFileName(const fs::path& path) {
    // A file name that KindNamedBy does not recognise is read as an aircraft SDL.
    return KindNamedBy(path.filename().string()).value_or(SdlKind::Aircraft);
}

}  // namespace quorvel
