/*
 * Reads the motions file into lines and gives motion generators the pieces they write and read
 * with. The Write functions emit fixed word sequences for range tests, jumps and transform calls,
 * and MoveTo and WriteSurfaceBlock build on the transform call. GeneratorRecord finds one motion's
 * record and throws BuildError for a missing file, a missing record or a short record. It reads
 * fields as text or numbers, adding each distinct number warning once to the shared list in
 * MotionFileLines.
 */
#include "motions/motion_code.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/build_error.h"
#include "core/encodings.h"
#include "core/instructions.h"
#include "motions/motion_file.h"

namespace quorvel {

MotionFileLines MotionFileNotRead(const FileFailure& failure) {
    MotionFileLines notRead;
    // A missing file leaves notRead empty, so GeneratorRecord reports it as not found rather than
    // as a read failure.
    if (!failure.missing()) notRead.notRead = failure;
    return notRead;
}

MotionFileLines ReadMotionFileLines(const std::filesystem::path& programFolder) {
    const auto file = programFolder / kMotionFileName;
    auto lines = ReadTextLines(file);
    if (!lines) return MotionFileNotRead(lines.failure());
    return {true, std::move(*lines)};
}

namespace motion_code {
namespace {

[[noreturn]] void Refuse(const std::string& text) {
    // Every refusal throws, so a generator stops at its first bad field and writes nothing
    // further.
    throw BuildError({text, "SDL Build Error", MessageIcon::Error}, std::string(kMotionFileName));
}

// A field's text as a message shows it: cut to a readable length, control
// characters as their \xNN codes.
std::string EchoedField(const std::string& text) {
    std::string shown;
    for (const char c : EchoedName(text, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable bytes and bytes 0x80 and above are kept, while control bytes and 0x7F become
        // \xNN; a tab, for example, shows as \x09.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        shown += code;
    }
    return shown;
}

// How a build reads a number field, when that is not what the field says.
std::optional<std::string> NumberFieldReading(const std::string& text, double read) {
    const bool plain = IsPlainNumberText(text);
    // Only plain text read as something other than ±max passes without a warning. Plain text read
    // as ±max is reported as too large, and any other text as not a number, whatever was read.
    if (plain && std::abs(read) != std::numeric_limits<double>::max()) return std::nullopt;
    char number[32];
    // to_chars writes the shortest form that reads back as the same double, which fits well within
    // 32 chars.
    const std::string readText(number, std::to_chars(number, number + sizeof number, read).ptr);
    return (plain ? "is too large: it is read as " : "is not a number: it is read as ") + readText;
}

}  // namespace

void WriteRangeTest(WordWriter& out, std::uint16_t skip, std::uint16_t variable, std::uint16_t low,
                    std::uint16_t high) {
    out.Word(op::kRangeTest);
    out.Word(skip);
    out.Word(variable);
    out.Word(low);
    out.Word(high);
}

void WriteJump(WordWriter& out, std::uint16_t distance) {
    out.Word(op::kJump);
    out.Word(distance);
}

void WriteTransformCall(WordWriter& out, const Transform& operands, std::uint16_t distance) {
    // Layout: the opcode, the distance, nine numbers in the order x, y, z, pitch, pitch variable,
    // bank, bank variable, heading, heading variable, then a return word.
    out.Word(op::kTransformCall);
    out.Word(distance);
    for (const double operand : {operands.x, operands.y, operands.z, operands.pitch, operands.pitchVariable,
                                 operands.bank, operands.bankVariable, operands.heading, operands.headingVariable}) {
        out.Number(operand);
    }
    out.Word(op::kReturn);
}

Transform MoveTo(const Point& point, double bankWord) {
    return {.x = ScaledWordFromDegrees(point.x),
            .y = ScaledWordFromDegrees(point.y),
            .z = ScaledWordFromDegrees(point.z),
            .bank = bankWord};
}

double AngleWord(double degrees) { return AngleWordFromDegrees(degrees); }

void WriteSurfaceBlock(WordWriter& out, const Point& hinge, double sweepDegrees, double bankDegrees,
                       std::uint16_t variable) {
    // Moves to the hinge with the bank and applies the sweep as pitch. It then undoes pitch and
    // bank while applying the variable as heading variable, and finally moves back.
    WriteTransformCall(out, MoveTo(hinge, AngleWord(bankDegrees)));
    WriteTransformCall(out, {.pitch = AngleWord(sweepDegrees)});
    WriteTransformCall(out, {.pitch = AngleWord(-sweepDegrees),
                             .bank = AngleWord(-bankDegrees),
                             .headingVariable = static_cast<double>(variable)});
    WriteTransformCall(out, MoveTo(-hinge));
}

GeneratorRecord::GeneratorRecord(const MotionFileLines& motions, const std::string& name, const std::string& key,
                                 int fieldsRead)
    : name_(name), fieldWarnings_(&motions.fieldWarnings) {
    // The checks run in this order: no file, unreadable file, no record, too few fields.
    if (!motions.found && !motions.notRead) {
        Refuse("Unable to find motions.dat file to build the motion " + name);
    }
    if (!motions.found) Refuse(FailureLine(*motions.notRead) + "\nThe motion " + name + " cannot be built without it.");
    const auto line = FindMotionRecord(motions.lines, key);
    if (!line) Refuse("The motion " + name + " has no record in motions.dat");
    if (MotionRecordFieldCount(*line) < fieldsRead) {
        Refuse("The record of the motion " + name + " in motions.dat is incomplete");
    }
    // fieldsRead only sets the minimum; all fields_.size() fields are copied, counted from 1 in
    // the record.
    for (int field = 1; field <= static_cast<int>(fields_.size()); ++field) {
        fields_[static_cast<std::size_t>(field - 1)] = MotionRecordField(*line, field);
    }
}

// Fields are counted from 1, and at throws std::out_of_range past the last copied field.
const std::string& GeneratorRecord::Text(int field) const { return fields_.at(static_cast<std::size_t>(field - 1)); }

double GeneratorRecord::Number(int field) const {
    const std::string& text = Text(field);
    const double read = LeadingNumber(text);
    if (const auto how = NumberFieldReading(text, read)) {
        std::string warning = "motions.dat \"" + EchoedName(name_) + "\": field " + std::to_string(field) + " \"" +
                              EchoedField(text) + "\" " + *how;
        // Every record built from the same MotionFileLines shares this list, so a repeated warning
        // is added only once.
        if (std::ranges::find(*fieldWarnings_, warning) == fieldWarnings_->end()) {
            fieldWarnings_->push_back(std::move(warning));
        }
    }
    // The reading is returned even when a warning was added.
    return read;
}

// Rounds under the current rounding mode, which by default goes to nearest with ties to even, so
// 2.5 gives 2.
double GeneratorRecord::Whole(int field) const { return std::nearbyint(Number(field)); }

Point GeneratorRecord::Hinge() const {
    return {Number(record_field::kX), Number(record_field::kY), Number(record_field::kZ)};
}

void GeneratorRecord::RefuseOptions() const {
    Refuse("The record of the motion " + name_ + " in motions.dat holds gear options that cannot be built");
}

}  // namespace motion_code
}  // namespace quorvel
