#include "sdl/build/sdl_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/build_error.h"
#include "core/fatal_error.h"
#include "core/platform_files.h"
#include "core/word_writer.h"
#include "sdl/build/build_items.h"
#include "sdl/build/list_file.h"
#include "sdl/code/disassembler.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kWordRange = 65535;
constexpr std::uint16_t kLargestPositiveLimit = 32767;
// A fragment is looked up by at most this many of its first bytes.
constexpr std::size_t kKeyBytes = 16;
// Two sets of limits whose words differ in every byte: where two builds of a
// range or timer differ, its limit words stand.
const LimitRecord kProbeA{"", "257", "514"};
const LimitRecord kProbeB{"", "1028", "2056"};
// How often a reading that gives one name two sets of limits is tried again.
constexpr int kMaxLimitRetries = 1000;

// A limit text that the build turns into this word: a negative limit is
// stored as itself plus 65535, so 65535 needs a small negative fraction.
std::string LimitTextOf(std::uint16_t word) {
    if (word <= kLargestPositiveLimit) return std::to_string(word);
    if (word == kWordRange) return "-0.25";
    return std::to_string(static_cast<int>(word) - kWordRange);
}

enum class Shape { Timer, Range, Mask, Motion };

std::optional<Shape> ShapeOf(const MacroEntry& entry, SdlKind kind) {
    const bool aircraft = kind == SdlKind::Aircraft;
    if (entry.section == LibrarySection::Timers) return Shape::Timer;
    if (entry.shape == MacroShape::Range || (aircraft && entry.shape == MacroShape::SpecialRange)) return Shape::Range;
    if (entry.shape == MacroShape::Mask || (aircraft && entry.shape == MacroShape::SpecialMask)) return Shape::Mask;
    if (aircraft) return Shape::Motion;
    return std::nullopt;
}

struct Candidate {
    const MacroEntry* entry = nullptr;
    Shape shape = Shape::Motion;
};

// Every name the window offers, each for the entry a build of it uses, in library order.
std::vector<Candidate> CandidatesOf(const MacroLibrary& library, SdlKind kind) {
    std::vector<Candidate> candidates;
    // The entry a build of each name uses: the first of the name, outside [AIRCRAFT] for scenery.
    std::unordered_map<std::string_view, const MacroEntry*> built;
    for (const MacroEntry& entry : library.entries) {
        if (kind == SdlKind::Scenery && entry.section == LibrarySection::Aircraft) continue;
        built.try_emplace(entry.name, &entry);
    }
    for (const MacroEntry& entry : library.entries) {
        if (kind == SdlKind::Scenery && entry.section == LibrarySection::Aircraft) continue;
        if (built.at(entry.name) != &entry) continue;
        if (const auto shape = ShapeOf(entry, kind)) candidates.push_back({&entry, *shape});
    }
    return candidates;
}

// What a condition or timer fragment is made of besides its limits: entries
// alike in these build the same bytes, so their fragment is built once.
std::optional<std::string> FragmentFieldsOf(const Candidate& candidate) {
    const MacroEntry& entry = *candidate.entry;
    switch (candidate.shape) {
        case Shape::Timer: return "T\n" + SectionHeader(entry.section);
        case Shape::Range: return "R\n" + SectionHeader(entry.section) + "\n" + entry.macroType + "\n" + entry.variable;
        case Shape::Mask:
            return "M\n" + SectionHeader(entry.section) + "\n" + entry.macroType + "\n" + entry.variable + "\n" +
                   entry.value1;
        case Shape::Motion: break;
    }
    return std::nullopt;
}

// One way to read the bytes at an offset: the fragment of a group of names,
// read as its first name that has not been taken out.
struct Match {
    std::size_t group = 0;
    std::size_t member = 0;  // the group's name in use
    std::optional<LimitRecord> limits;
    std::size_t length = 0;
};

// The fragment a group of names builds, the same bytes for every name of it.
struct Group {
    Shape shape = Shape::Motion;
    bool whenFalse = false;
    std::string bytes;                 // built with kProbeA's limits, or as it is
    std::vector<std::size_t> limitAt;  // where the two limit words stand
    std::vector<std::size_t> members;  // candidates, in library order
};

struct Pattern {
    std::size_t keyLength = 0;
    std::vector<std::size_t> masked;  // key bytes that hold limits
    std::unordered_map<std::string, std::vector<std::size_t>> groups;
};

struct Edge {
    std::size_t to = 0;
    std::size_t match = 0;  // index into the node's matches, or kCodeEdge
};
constexpr std::size_t kCodeEdge = std::numeric_limits<std::size_t>::max();

struct Node {
    std::vector<Match> matches;
    std::optional<std::size_t> codeEnd;  // where a closed stretch of code from here ends
};

// (code bytes, items): fewer code bytes first, then fewer items.
struct Cost {
    std::size_t codeBytes = 0;
    std::size_t items = 0;
    bool reachable = false;

    bool operator<(const Cost& other) const {
        if (reachable != other.reachable) return reachable;
        if (codeBytes != other.codeBytes) return codeBytes < other.codeBytes;
        return items < other.items;
    }
};

class SdlReader {
public:
    SdlReader(std::string_view bytes, SdlKind kind, MotionFileSource& motions, std::vector<Candidate> candidates,
              WorkProgress* progress)
        : bytes_(bytes), kind_(kind), motions_(motions), candidates_(std::move(candidates)), progress_(progress) {}

    Result<BuildList> Read();

private:
    std::string Build(std::size_t candidate, const BuildItem& item, const std::optional<LimitRecord>& limits);
    MotionFileLines MotionLinesOf(const std::string& name);
    void IndexFragments();
    void AddGroup(std::size_t candidate, bool whenFalse);
    std::optional<std::size_t> AddNewGroup(std::size_t candidate, bool whenFalse);
    std::vector<Match> MatchesAt(std::size_t offset);
    std::optional<Match> Verify(std::size_t group, std::size_t offset);
    std::size_t RankOf(const Match& match) const;
    BuildItem ItemOf(const Match& match) const;
    std::optional<std::size_t> CodeEndFrom(std::size_t offset) const;
    void Explore();
    std::vector<Edge> BestReading();
    std::optional<std::pair<std::size_t, std::size_t>> LimitClash(const std::vector<Edge>& path) const;
    BuildList ListOf(const std::vector<Edge>& path) const;
    FileFailure Problem() const;
    // Reports the steps done (each candidate, then each byte) now and then; true once cancelled.
    bool StopsAt(std::size_t step);

    std::string_view bytes_;
    SdlKind kind_;
    MotionFileSource& motions_;
    std::vector<Candidate> candidates_;
    WorkProgress* progress_;
    // A library of each candidate's entry alone, which builds it as the whole library does.
    std::unordered_map<std::size_t, MacroLibrary> libraryOf_;
    // The group of the entries alike in FragmentFieldsOf, with their condition.
    std::unordered_map<std::string, std::optional<std::size_t>> groupOfFields_;
    std::vector<Group> groups_;
    std::map<std::string, std::size_t> groupOfBytes_;
    std::vector<Pattern> patterns_;
    std::map<std::size_t, Node> nodes_;
    std::size_t stuckAt_ = 0;
    bool tooMany_ = false;
    // motions.dat's lines in name order, each with its place in the file.
    std::optional<std::vector<std::pair<std::string_view, std::size_t>>> motionLines_;
};

std::string SdlReader::Build(std::size_t candidate, const BuildItem& item, const std::optional<LimitRecord>& limits) {
    BuildList one;
    one.items.push_back(item);
    if (limits) one.limits.push_back(*limits);
    auto [known, added] = libraryOf_.try_emplace(candidate);
    if (added) known->second.entries.push_back(*candidates_[candidate].entry);
    const MacroLibrary& library = known->second;
    try {
        if (candidates_[candidate].shape == Shape::Motion) {
            MotionFileSource own(MotionLinesOf(item.name));
            return AssembleSdlBytes(kind_, one, library, own);
        }
        return AssembleSdlBytes(kind_, one, library, motions_);
    } catch (const BuildError&) {
    } catch (const FatalError&) {
        // A library word that is not hexadecimal makes nothing to compare with.
    }
    return {};
}

// The records of motions.dat a generator may look the motion up by: those
// that begin with its name and ":", in file order.
MotionFileLines SdlReader::MotionLinesOf(const std::string& name) {
    const MotionFileLines& all = motions_.Lines();
    if (!all.found) return {};
    if (!motionLines_) {
        motionLines_.emplace();
        for (std::size_t i = 0; i < all.lines.size(); ++i) motionLines_->emplace_back(all.lines[i], i);
        std::ranges::sort(*motionLines_);
    }
    const std::string key = name + ":";
    std::vector<std::size_t> places;
    for (auto line = std::ranges::lower_bound(*motionLines_, std::pair<std::string_view, std::size_t>{key, 0});
         line != motionLines_->end() && line->first.starts_with(key); ++line) {
        places.push_back(line->second);
    }
    std::ranges::sort(places);
    MotionFileLines own{true, {}};
    for (const std::size_t place : places) own.lines.push_back(all.lines[place]);
    return own;
}

void SdlReader::AddGroup(std::size_t candidate, bool whenFalse) {
    auto fields = FragmentFieldsOf(candidates_[candidate]);
    if (!fields) {
        AddNewGroup(candidate, whenFalse);
        return;
    }
    *fields += whenFalse ? "\nF" : "\nT";
    const auto [known, added] = groupOfFields_.try_emplace(*fields);
    if (added) {
        // A name alike in its fields to one that built nothing builds nothing either.
        known->second = AddNewGroup(candidate, whenFalse);
    } else if (known->second) {
        groups_[*known->second].members.push_back(candidate);
    }
}

std::optional<std::size_t> SdlReader::AddNewGroup(std::size_t candidate, bool whenFalse) {
    const Candidate& c = candidates_[candidate];
    const BuildItem item{c.entry->name, whenFalse ? "(FALSE)" : "(TRUE)"};
    const bool limited = c.shape == Shape::Range || c.shape == Shape::Timer;
    auto probe = [&](const LimitRecord& limits) {
        return Build(
            candidate, item,
            limited ? std::optional<LimitRecord>(LimitRecord{item.name, limits.lower, limits.upper}) : std::nullopt);
    };
    Group group{c.shape, whenFalse, probe(kProbeA), {}, {}};
    if (group.bytes.empty()) return std::nullopt;
    if (limited) {
        const std::string other = probe(kProbeB);
        if (other.size() != group.bytes.size()) return std::nullopt;
        for (std::size_t i = 0; i < other.size(); ++i) {
            if (other[i] != group.bytes[i]) group.limitAt.push_back(i);
        }
        // Two words, each both bytes, in order: otherwise no limits can be read back.
        const auto& at = group.limitAt;
        if (at.size() != 4 || at[1] != at[0] + 1 || at[3] != at[2] + 1 || at[0] % 2 != 0 || at[2] % 2 != 0) {
            return std::nullopt;
        }
    }
    std::string key(1, static_cast<char>(c.shape));
    key += whenFalse ? 'F' : 'T';
    key += group.bytes;
    const auto [known, added] = groupOfBytes_.try_emplace(key, groups_.size());
    if (!added) {
        groups_[known->second].members.push_back(candidate);
        return known->second;
    }
    group.members.push_back(candidate);
    const std::size_t keyLength = std::min(kKeyBytes, group.bytes.size());
    std::vector<std::size_t> masked;
    for (const std::size_t at : group.limitAt) {
        if (at < keyLength) masked.push_back(at);
    }
    auto pattern = std::find_if(patterns_.begin(), patterns_.end(),
                                [&](const Pattern& p) { return p.keyLength == keyLength && p.masked == masked; });
    if (pattern == patterns_.end()) pattern = patterns_.insert(patterns_.end(), Pattern{keyLength, masked, {}});
    std::string lookup = group.bytes.substr(0, keyLength);
    for (const std::size_t at : masked) lookup[at] = 0;
    pattern->groups[lookup].push_back(groups_.size());
    groups_.push_back(std::move(group));
    return groups_.size() - 1;
}

bool SdlReader::StopsAt(std::size_t step) {
    constexpr std::size_t kStepsBetweenLooks = 256;
    if (!progress_ || step % kStepsBetweenLooks != 0) return false;
    progress_->Report(step, candidates_.size() + bytes_.size());
    return progress_->Cancelled();
}

void SdlReader::IndexFragments() {
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (StopsAt(i)) return;
        switch (candidates_[i].shape) {
            case Shape::Motion:
            case Shape::Timer: AddGroup(i, false); break;
            case Shape::Mask:
            case Shape::Range:
                AddGroup(i, false);
                AddGroup(i, true);
                break;
        }
    }
}

std::optional<Match> SdlReader::Verify(std::size_t index, std::size_t offset) {
    const Group& group = groups_[index];
    const std::size_t length = group.bytes.size();
    if (bytes_.size() - offset < length) return std::nullopt;
    const std::size_t first = group.members.front();
    const BuildItem item{candidates_[first].entry->name, group.whenFalse ? "(FALSE)" : "(TRUE)"};
    if (group.limitAt.empty()) {
        if (bytes_.compare(offset, length, group.bytes) != 0) return std::nullopt;
        return Match{index, 0, std::nullopt, length};
    }
    const std::uint16_t lower = WordAt(bytes_, offset + group.limitAt[0]);
    const std::uint16_t upper = WordAt(bytes_, offset + group.limitAt[2]);
    const LimitRecord limits = group.shape == Shape::Timer
                                   ? LimitRecord{item.name, std::to_string(lower), std::to_string(upper)}
                                   : LimitRecord{item.name, LimitTextOf(lower), LimitTextOf(upper)};
    const std::string fragment = Build(first, item, limits);
    if (fragment.empty() || bytes_.compare(offset, fragment.size(), fragment) != 0) return std::nullopt;
    return Match{index, 0, limits, fragment.size()};
}

std::vector<Match> SdlReader::MatchesAt(std::size_t offset) {
    std::vector<Match> matches;
    for (const Pattern& pattern : patterns_) {
        if (bytes_.size() - offset < pattern.keyLength) continue;
        std::string key(bytes_.substr(offset, pattern.keyLength));
        for (const std::size_t at : pattern.masked) key[at] = 0;
        const auto found = pattern.groups.find(key);
        if (found == pattern.groups.end()) continue;
        for (const std::size_t index : found->second) {
            if (auto match = Verify(index, offset)) matches.push_back(std::move(*match));
        }
    }
    return matches;
}

std::size_t SdlReader::RankOf(const Match& match) const {
    const Group& group = groups_[match.group];
    return 2 * group.members[match.member] + (group.whenFalse ? 0 : 1);
}

BuildItem SdlReader::ItemOf(const Match& match) const {
    const Group& group = groups_[match.group];
    return {candidates_[group.members[match.member]].entry->name, group.whenFalse ? "(FALSE)" : "(TRUE)"};
}

// A stretch of code from offset that is closed: every distance in it lands
// inside it or at its end. It grows over the bytes its jumps and calls reach,
// and over the next few instructions when one of them jumps back into it;
// after the end-of-code word it takes the rest of the file.
std::optional<std::size_t> SdlReader::CodeEndFrom(std::size_t offset) const {
    constexpr int kLookAhead = 64;
    std::optional<std::size_t> closed;
    std::size_t end = offset;
    std::size_t reach = offset + 1;
    while (true) {
        while (end < reach && end < bytes_.size()) {
            const auto decoded = DecodeInstruction(bytes_, end);
            const auto* instruction = std::get_if<DecodedInstruction>(&decoded);
            if (!instruction) return closed;
            if (instruction->word == op::kEndOfCode) return bytes_.size();
            for (const std::ptrdiff_t target : instruction->targets) {
                if (target < static_cast<std::ptrdiff_t>(offset) || static_cast<std::size_t>(target) > bytes_.size()) {
                    return closed;
                }
                reach = std::max(reach, static_cast<std::size_t>(target));
            }
            end += instruction->length;
            reach = std::max(reach, end);
        }
        if (reach > bytes_.size()) return closed;
        closed = end;
        // A jump back into the stretch from just after it makes those bytes part of it.
        std::size_t at = end;
        for (int looked = 0; looked < kLookAhead && at < bytes_.size() && reach == end; ++looked) {
            const auto decoded = DecodeInstruction(bytes_, at);
            const auto* instruction = std::get_if<DecodedInstruction>(&decoded);
            if (!instruction || instruction->word == op::kEndOfCode) break;
            at += instruction->length;
            for (const std::ptrdiff_t target : instruction->targets) {
                if (target >= static_cast<std::ptrdiff_t>(offset) && static_cast<std::size_t>(target) < end) {
                    reach = at;
                }
            }
        }
        if (reach == end) return closed;
    }
}

// Every offset some reading reaches, with the fragments and the code found there.
void SdlReader::Explore() {
    std::vector<std::size_t> toVisit{0};
    nodes_.emplace(0, Node{});
    while (!toVisit.empty()) {
        const std::size_t offset = toVisit.back();
        toVisit.pop_back();
        if (StopsAt(candidates_.size() + offset)) return;
        Node& node = nodes_.at(offset);
        node.matches = MatchesAt(offset);
        node.codeEnd = CodeEndFrom(offset);
        auto reach = [&](std::size_t next) {
            if (next < bytes_.size() && nodes_.try_emplace(next).second) toVisit.push_back(next);
        };
        for (const Match& match : node.matches) reach(offset + match.length);
        if (node.codeEnd) reach(*node.codeEnd);
        if (node.matches.empty() && !node.codeEnd) stuckAt_ = std::max(stuckAt_, offset);
    }
}

// The reading with the fewest bytes kept as code, then the fewest items, and
// among equals the window's first names.
std::vector<Edge> SdlReader::BestReading() {
    // cost[offset][afterCode]: a stretch of code right after one merges into its item.
    std::map<std::size_t, std::array<std::pair<Cost, Edge>, 2>> best;
    best[bytes_.size()] = {std::pair{Cost{0, 0, true}, Edge{}}, std::pair{Cost{0, 0, true}, Edge{}}};
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        const std::size_t offset = node->first;
        auto costAt = [&](std::size_t to, bool afterCode) -> Cost {
            const auto found = best.find(to);
            return found == best.end() ? Cost{} : found->second[afterCode ? 1 : 0].first;
        };
        auto& here = best[offset];
        auto& matches = node->second.matches;
        std::ranges::sort(matches, {}, [this](const Match& match) { return RankOf(match); });
        for (const int afterCode : {0, 1}) {
            std::pair<Cost, Edge> choice{Cost{}, Edge{}};
            for (std::size_t i = 0; i < matches.size(); ++i) {
                if (matches[i].member == groups_[matches[i].group].members.size()) continue;
                const std::size_t to = offset + matches[i].length;
                Cost cost = costAt(to, false);
                if (!cost.reachable) continue;
                ++cost.items;
                if (cost < choice.first) choice = {cost, Edge{to, i}};
            }
            if (node->second.codeEnd) {
                const std::size_t to = *node->second.codeEnd;
                Cost cost = costAt(to, true);
                if (cost.reachable) {
                    cost.codeBytes += to - offset;
                    cost.items += afterCode ? 0 : 1;
                    if (cost < choice.first) choice = {cost, Edge{to, kCodeEdge}};
                }
            }
            here[static_cast<std::size_t>(afterCode)] = choice;
        }
    }
    const Cost& total = best[0][0].first;
    tooMany_ = total.reachable && total.items > kBuildListCapacity;
    if (!total.reachable || tooMany_) return {};
    std::vector<Edge> path;
    bool afterCode = false;
    for (std::size_t offset = 0; offset < bytes_.size();) {
        const Edge edge = best[offset][afterCode ? 1 : 0].second;
        path.push_back(edge);
        afterCode = edge.match == kCodeEdge;
        offset = edge.to;
    }
    return path;
}

// The first fragment of the reading that gives its name limits other than an
// earlier one did: its offset and match.
std::optional<std::pair<std::size_t, std::size_t>> SdlReader::LimitClash(const std::vector<Edge>& path) const {
    std::map<std::string, LimitRecord> limitsOf;
    std::size_t offset = 0;
    for (const Edge& edge : path) {
        if (edge.match != kCodeEdge) {
            const Match& match = nodes_.at(offset).matches[edge.match];
            if (match.limits) {
                const std::string name = ItemOf(match).name;
                const LimitRecord limits{name, match.limits->lower, match.limits->upper};
                const auto [known, added] = limitsOf.try_emplace(name, limits);
                if (!added && known->second != limits) return std::pair{offset, edge.match};
            }
        }
        offset = edge.to;
    }
    return std::nullopt;
}

BuildList SdlReader::ListOf(const std::vector<Edge>& path) const {
    BuildList list;
    std::map<std::string, LimitRecord> limitsOf;
    std::size_t offset = 0;
    bool afterCode = false;
    for (const Edge& edge : path) {
        if (edge.match == kCodeEdge) {
            if (!afterCode) list.items.push_back({"@CODE", "(TRUE)", {}});
            list.items.back().code += bytes_.substr(offset, edge.to - offset);
        } else {
            const Match& match = nodes_.at(offset).matches[edge.match];
            list.items.push_back(ItemOf(match));
            const std::string& name = list.items.back().name;
            if (match.limits) limitsOf.try_emplace(name, LimitRecord{name, match.limits->lower, match.limits->upper});
        }
        afterCode = edge.match == kCodeEdge;
        offset = edge.to;
    }
    for (const auto& [name, limits] : limitsOf) list.limits.push_back(limits);
    return list;
}

FileFailure SdlReader::Problem() const {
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
    return ParseFailureAtByte(stuckAt_, instruction);
}

Result<BuildList> SdlReader::Read() {
    if (bytes_.empty()) return ParseFailureAtByte(0, "the file is empty");
    IndexFragments();
    Explore();
    if (progress_ && progress_->Cancelled()) return ParseFailureAtByte(0, "the reading was cancelled");
    for (int attempt = 0; attempt <= kMaxLimitRetries; ++attempt) {
        const std::vector<Edge> path = BestReading();
        if (path.empty()) break;
        const auto clash = LimitClash(path);
        if (!clash) return ListOf(path);
        // That name cannot be read there: the next name of the same code may.
        ++nodes_.at(clash->first).matches[clash->second].member;
    }
    if (tooMany_) {
        return ParseFailureAtByte(bytes_.size(), "the SDL holds more than 75 fragments, more than a build list holds");
    }
    return Problem();
}

}  // namespace

Result<BuildList> ReadSdlBuildList(std::string_view bytes, SdlKind kind, const MacroLibrary& library,
                                   MotionFileSource& motions, WorkProgress* progress) {
    return SdlReader(bytes, kind, motions, CandidatesOf(library, kind), progress).Read();
}

Result<BuildList> ReadSdlFile(const fs::path& path, SdlKind kind, const MacroLibrary& library,
                              MotionFileSource& motions, WorkProgress* progress) {
    const auto bytes = ReadFileToOpen(path);
    if (!bytes) return bytes.failure();
    auto list = ReadSdlBuildList(*bytes, kind, library, motions, progress);
    if (!list) return NamingFile(path, list.failure());
    return list;
}

Message SdlReadMessage(const FileFailure& failure) {
    std::string text = "The SDL " + platform::TextOfPath(failure.file) + " cannot be read back into a build list:\n";
    if (const auto offset = failure.offset) {
        char at[64];
        std::snprintf(at, sizeof at, "at byte %zu (%04zX), ", *offset, *offset);
        text += at + std::string("no macro of the library makes the code found there: ");
    }
    return {text + failure.cause, kSdlReadErrorTitle, MessageIcon::Error};
}

SdlKind KindOfSdlOrAircraft(const fs::path& path) {
    return KindNamedBy(path.filename().string()).value_or(SdlKind::Aircraft);
}

}  // namespace quorvel
