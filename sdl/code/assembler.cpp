#include "sdl/code/assembler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "core/build_error.h"
#include "core/byte_finder.h"
#include "core/encodings.h"
#include "core/instructions.h"
#include "core/name_set.h"
#include "core/text_file.h"
#include "core/word_writer.h"
#include "motions/motion_file.h"

namespace quorvel {
namespace {

constexpr std::string_view kTrue = "(TRUE)";
constexpr std::string_view kFalse = "(FALSE)";
// Special macros test this fixed variable; the model patcher writes the real one into the model.
constexpr std::string_view kSpecialVariable = "0060";
constexpr std::uint16_t kTimerVariable = 0x05FC;
constexpr std::uint16_t kTimerCeiling = 0x7FFE;

// Skip and jump distances of the fragments, in bytes from the instruction's first byte.
constexpr std::uint16_t kRangeTrueSkip = 14;
constexpr std::uint16_t kRangeFalseSkip = 12;
constexpr std::uint16_t kMaskTrueSkip = 12;
constexpr std::uint16_t kMaskFalseSkip = 10;
constexpr std::uint16_t kPastReturn = 6;
constexpr std::uint16_t kTimerFirstSkip = 14;
constexpr std::uint16_t kTimerSecondSkip = 16;
constexpr std::uint16_t kAircraftTimerJump = 28;
constexpr std::uint16_t kSceneryTimerJump = 22;

struct Limits {
    std::string lower;
    std::string upper;
};

// An item without a limit record (the window's upper box read "N/A") takes 0 and 0.
Limits LimitsOf(const BuildList& buildList, const std::string& name) {
    const LimitRecord* record = buildList.LastLimitsFor(name);
    if (!record) return {"0", "0"};
    return {record->lower, record->upper};
}

void WriteScenerySwitch(WordWriter& out) {
    out.Word(op::kVariableBase);
    out.Word(0);
    out.Word(0);
}

void WriteRangeLimit(WordWriter& out, const std::string& text) {
    double value = LeadingNumber(text);
    out.Number(ClampToWord(value));
}

void WriteRangeFragment(WordWriter& out, std::string_view variable, const Limits& limits, bool whenTrue) {
    out.Word(op::kRangeTest);
    out.Word(whenTrue ? kRangeTrueSkip : kRangeFalseSkip);
    out.HexWord(variable);
    WriteRangeLimit(out, limits.lower);
    WriteRangeLimit(out, limits.upper);
    if (whenTrue) {
        out.Word(op::kJump);
        out.Word(kPastReturn);
    }
    out.Word(op::kReturn);
}

void WriteMaskFragment(WordWriter& out, std::string_view variable, std::string_view mask, bool whenTrue) {
    out.Word(op::kMaskTest);
    out.Word(whenTrue ? kMaskTrueSkip : kMaskFalseSkip);
    out.HexWord(variable);
    out.HexWord(mask);
    if (whenTrue) {
        out.Word(op::kJump);
        out.Word(kPastReturn);
    }
    out.Word(op::kReturn);
}

// A timer value must be a number as a whole (blanks around it aside); it is
// rounded by the word output path and never clamped.
double TimerValue(const std::string& text, const std::string& timerName) {
    if (!IsPlainNumberText(text)) {
        throw BuildError({"The timer " + timerName + " has a value that is not a number: \"" + text + "\"",
                          "SDL Build Error", MessageIcon::Error});
    }
    return LeadingNumber(text);
}

void WriteTimerFragment(WordWriter& out, SdlKind kind, const Limits& limits, const std::string& timerName) {
    const double first = TimerValue(limits.lower, timerName);
    const double second = TimerValue(limits.upper, timerName);
    const bool aircraft = kind == SdlKind::Aircraft;
    if (aircraft) WriteScenerySwitch(out);
    out.Word(op::kRangeTest);
    out.Word(kTimerFirstSkip);
    out.Word(kTimerVariable);
    out.Word(0);
    out.Number(first);
    out.Word(op::kJump);
    out.Word(aircraft ? kAircraftTimerJump : kSceneryTimerJump);
    if (aircraft) WriteScenerySwitch(out);
    out.Word(op::kRangeTest);
    out.Word(kTimerSecondSkip);
    out.Word(kTimerVariable);
    out.Number(second);
    out.Word(kTimerCeiling);
    out.Word(op::kSetGlobal);
    out.Word(kTimerVariable);
    out.Word(0);
    out.Word(op::kReturn);
}

// Range and mask macros; true when the type and condition made a fragment.
bool WriteConditionFragment(WordWriter& out, SdlKind kind, const BuildList& buildList, const BuildItem& item,
                            const MacroEntry& entry) {
    if (item.condition != kTrue && item.condition != kFalse) return false;
    const bool aircraft = kind == SdlKind::Aircraft;
    const bool isSpecial = entry.shape == MacroShape::SpecialRange || entry.shape == MacroShape::SpecialMask;
    const bool isMask = entry.shape == MacroShape::Mask || (aircraft && entry.shape == MacroShape::SpecialMask);
    const bool isRange = entry.shape == MacroShape::Range || (aircraft && entry.shape == MacroShape::SpecialRange);
    if (!isMask && !isRange) return false;

    // Only a special type spelled as the editor writes it tests the special variable.
    const bool special = aircraft && isSpecial && entry.typeAsWritten;
    const std::string_view variable = special ? kSpecialVariable : std::string_view(entry.variable);
    const bool whenTrue = item.condition == kTrue;
    if (aircraft && entry.section == LibrarySection::Scenery) WriteScenerySwitch(out);
    if (isMask) {
        WriteMaskFragment(out, variable, entry.value1, whenTrue);
    } else {
        WriteRangeFragment(out, variable, LimitsOf(buildList, item.name), whenTrue);
    }
    return true;
}

void WriteMotion(WordWriter& out, MotionFileSource& motions, const std::string& name, MacroShape shape) {
    if (const MotionGenerator generate = GeneratorOf(shape)) generate(out, motions.Lines(), name, shape);
}

// The beginnings of the records of some motions: each name followed by ":",
// the beginning of every key a generator looks a record up by. A motion's
// name holds no colon (the library's fields are cut at colons), so a record
// of it is a line whose first colon ends one of the keys; a name that does
// hold one can only be found by trying the keys' lengths.
class RecordKeys {
public:
    explicit RecordKeys(const std::vector<std::string>& names)
        : keys_(WithColons(names)), colonInAName_(std::ranges::any_of(names, [](const std::string& name) {
              return name.find(':') != std::string::npos;
          })) {}

    bool BeginOf(std::string_view line) const {
        if (!colonInAName_) {
            const std::size_t colon = ByteFinder<':'>(line).After(0);
            return colon != line.size() && keys_.Contains(line.substr(0, colon + 1));
        }
        return std::any_of(keys_.Lengths().begin(), keys_.Lengths().end(), [&](std::size_t length) {
            return line.size() >= length && line[length - 1] == ':' && keys_.Contains(line.substr(0, length));
        });
    }

private:
    static std::vector<std::string> WithColons(std::vector<std::string> names) {
        for (auto& name : names) name += ':';
        return names;
    }

    NameSet keys_;
    bool colonInAName_;
};

std::set<std::string> AsSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

// The lines of motions.dat that begin with one of the names followed by ":".
MotionFileLines ReadRecordsOf(const std::filesystem::path& programFolder, const std::vector<std::string>& names) {
    const RecordKeys keys(names);
    MotionFileLines records{true, {}};
    const auto file = programFolder / kMotionFileName;
    const auto read = ForEachLineOfFile(file, [&](std::string_view line) {
        if (keys.BeginOf(line)) records.lines.emplace_back(line);
    });
    if (!read) return MotionFileNotRead(read.failure());
    return records;
}

}  // namespace

void MotionFileSource::KeepOnlyRecordsOf(std::vector<std::string> names) {
    if (readAhead_.Pending() && (!wanted_ || AsSet(*wanted_) != AsSet(names))) readAhead_.Get();
    wanted_ = std::move(names);
}

void MotionFileSource::ReadAheadRecordsOf(std::vector<std::string> names) {
    if (lines_) return;
    wanted_ = std::move(names);
    readAhead_ =
        SideWork<MotionFileLines>([folder = programFolder_, names = *wanted_] { return ReadRecordsOf(folder, names); });
}

const MotionFileLines& MotionFileSource::Lines() {
    if (lines_) return *lines_;
    if (readAhead_.Pending()) {
        lines_ = readAhead_.Get();
    } else {
        lines_ = wanted_ ? ReadRecordsOf(programFolder_, *wanted_) : ReadMotionFileLines(programFolder_);
    }
    return *lines_;
}

const std::vector<std::string>& MotionFileSource::FieldWarnings() const {
    static const std::vector<std::string> none;
    return lines_ ? lines_->fieldWarnings : none;
}

std::string AssembleSdlBytes(SdlKind kind, const BuildList& buildList, const MacroLibrary& library,
                             MotionFileSource& motions) {
    WordWriter out;
    for (const BuildItem& item : buildList.items) {
        if (item.IsCode()) {
            out.Raw(item.code);
            continue;
        }
        const MacroEntry* entry = library.EntryBuilt(kind, item.name);
        if (!entry) continue;
        if (entry->section == LibrarySection::Timers) {
            WriteTimerFragment(out, kind, LimitsOf(buildList, item.name), item.name);
        } else if (!WriteConditionFragment(out, kind, buildList, item, *entry) && kind == SdlKind::Aircraft) {
            WriteMotion(out, motions, item.name, entry->shape);
        }
    }
    return out.bytes();
}

}  // namespace quorvel
