/*
 * Implements the shared editor core: checking the form's boxes, storing and deleting a motion, the
 * per-kind message texts, record flags and the entry list's selection. StoreMotion writes the
 * motions.dat record first and the [AIRCRAFT] library line second. If the library rewrite fails
 * outright, it restores motions.dat from a snapshot taken before the store. DeleteMotion works in
 * the opposite order: library line first, then records, then a reload of library and settings. A
 * failure whose new content was put in place but not confirmed (failure.replaced) is shown as a
 * warning and otherwise treated as done.
 */
#include "motions/motion_editor.h"

#include <algorithm>

#include "core/encodings.h"
#include "core/fatal_error.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "core/startup.h"
#include "core/text_file.h"

namespace quorvel::motion_editor {
namespace {

// The first line of every field message; the refused box and its reason follow on the second line.
constexpr std::string_view kFieldErrorText = "There are some fields left blank or incorrect";

// Puts motions.dat back as it was before a store whose library entry failed.
void RestoreMotionFile(const AppState& state, const Result<std::vector<std::string>>& before) {
    const auto file = state.FileInProgramFolder(kMotionFileName);
    if (before) {
        RewriteTextFile(file, state.FileInProgramFolder(kMotionTemporaryFileName), *before);
    } else {
        // The error_code overload keeps a failed removal from throwing over the library error the
        // caller is about to throw.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

// A program file that holds its new content, not confirmed on disk.
void ShowUnconfirmed(const AppState& state, const FileFailure& failure) {
    // Only a warning: callers go on as if the write had succeeded, because the new content is in
    // place.
    state.messages.Show({FailureLine(failure), "File Error", MessageIcon::Warning});
}

// The library could not be rewritten: its first line true to the cause.
FatalError LibraryRewriteError(const std::string& whenMissing, const FileFailure& failure) {
    return FatalError({FailureText(whenMissing, failure), "File Error", MessageIcon::Error});
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The first box Build refuses, and why.
std::optional<std::string> FieldProblem(Kind kind, const FieldCheck& check, std::string_view name,
                                        std::string_view tag) {
    // Checks run in a fixed order: required boxes, then numbers, then variables, then the name.
    // Only the first problem is reported, so a blank required box hides a bad number in a later
    // box.
    for (const Field& field : check.required) {
        if (field.text.empty()) return std::string(field.label) + " is blank.";
        if (!HoldsNoSeparator(field.text)) return std::string(field.label) + " must not hold a \":\" or a line break.";
    }
    for (const Field& field : check.numbers) {
        if (!IsPlainNumberText(field.text))
            return std::string(field.label) + " " + Quoted(field.text) + " is not a number.";
    }
    for (const Field& field : check.variables) {
        // An empty result from HexWordOf means the text is not a storable hexadecimal word.
        if (!HexWordOf(field.text)) {
            return std::string(field.label) + " " + Quoted(field.text) +
                   " is not one to four hexadecimal digits without blanks, such as 4E.";
        }
    }
    // The name is trimmed before the check. The stated limit is the room left after the tag: with
    // the tag "(Elevator)", ten characters of kLongestEntryField are already taken.
    if (!IsStorableName(TrimBlanks(name), tag)) {
        return std::string(TextsOf(kind).nameLabel) +
               " must not hold a \":\" or a line break, begin with \";\", nor have more than " +
               std::to_string(kLongestEntryField - tag.size()) + " characters.";
    }
    return std::nullopt;
}

}  // namespace

const KindTexts& TextsOf(Kind kind) {
    // The rows must stay in the order of the Kind enumerators (Surface, Custom, Wheel, Gear),
    // since the table is indexed by the enumerator's value. Wheel and Gear share the "Gear"
    // titles.
    static const KindTexts kTexts[] = {
        {"Surface Name to be Generated", "Surface Field Error",
         "Your new Surface has been added to the .cfg file and is now ready !", "Surface generation complete",
         "The Surface has been deleted from the .cfg file", "Surface deletion complete"},
        {"Motion Name to be Generated", "Motion Field Error",
         "Your new Motion has been added to the .cfg file and is now ready !", "Motion generation complete",
         "The Motion has been deleted from the .cfg file", "Motion deletion complete"},
        {"Wheel Name to be Generated", "Gear Field Error",
         "Your new Spinning Wheel has been added to the .cfg file and is now ready !", "Gear generation complete",
         "The Wheel has been deleted from the .cfg file", "Gear deletion complete"},
        {"Gear Name to be Generated", "Gear Field Error",
         "Your new Landing Gear has been added to the .cfg file and is now ready !", "Gear generation complete",
         "The Gear has been deleted from the .cfg file", "Gear deletion complete"},
    };
    // kind must be one of the four enumerators; there is no fallback row.
    return kTexts[static_cast<int>(kind)];
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// Any text other than "1" or "0", such as an empty field, leaves the control as it was.
void ApplyFlag(const std::string& flag, bool& control) {
    if (flag == "1") control = true;
    if (flag == "0") control = false;
}

// The left flag is applied before the right, so two "1" flags end on Right. A "0" deselects only
// the side it names: with Left selected, flags "0","1" go to None, then Right.
void ApplySideFlags(const std::string& leftFlag, const std::string& rightFlag, Side& side) {
    if (leftFlag == "1") side = Side::Left;
    if (leftFlag == "0" && side == Side::Left) side = Side::None;
    if (rightFlag == "1") side = Side::Right;
    if (rightFlag == "0" && side == Side::Right) side = Side::None;
}

// The length counts the trimmed name plus its tag, so the entry name as stored fits
// kLongestEntryField.
bool IsStorableName(std::string_view trimmedName, std::string_view tag) {
    return HoldsNoSeparator(trimmedName) && !trimmedName.starts_with(';') &&
           trimmedName.size() + tag.size() <= kLongestEntryField;
}

// The message appears only when a box is refused; true means every box passed.
bool CheckFields(AppState& state, Kind kind, const FieldCheck& check, std::string_view name, std::string_view tag) {
    const auto problem = FieldProblem(kind, check, name, tag);
    if (problem) {
        state.messages.Show({std::string(kFieldErrorText) + "\n" + *problem, std::string(TextsOf(kind).fieldErrorTitle),
                             MessageIcon::Warning});
    }
    return !problem;
}

// Keeps library order, so the list rows follow the [AIRCRAFT] section.
std::vector<std::string> EntriesOfShape(const AppState& state, MacroShape shape) {
    std::vector<std::string> names;
    for (const MacroEntry& entry : state.library.entries) {
        if (entry.shape == shape) names.push_back(entry.name);
    }
    return names;
}

bool StoreMotion(AppState& state, const MotionName& motion, const MotionRecord& record) {
    // An empty result means the library could not be read at all, which is fatal. A readable
    // library without the section only warns, and nothing is stored.
    const auto hasSection = LibraryHasSection(state, SectionHeader(LibrarySection::Aircraft));
    if (!hasSection) throw FatalError({"Unable to find quorvel.cfg  file", "File Error", MessageIcon::Error});
    if (!*hasSection) {
        state.messages.Show(
            {"quorvel.cfg has no [AIRCRAFT] section, so the motion cannot be listed. Nothing has "
             "been stored.",
             "File Error", MessageIcon::Warning});
        return false;
    }
    // A snapshot taken before the record is written, so a failed library rewrite can undo the
    // store.
    const auto before = ReadMotionFile(state.programFolder);
    if (const auto stored = StoreMotionRecord(state.programFolder, motion.RecordKey(), record.Line()); !stored) {
        const FileFailure& failure = stored.failure();
        // If nothing was replaced, nothing is stored. If the new file is in place but unconfirmed,
        // the record counts as written and the library step still runs.
        if (!failure.replaced) {
            state.messages.Show(
                {"Unable to write the motions.dat file. Nothing has been stored.\n" + FailureLine(failure),
                 "File Error", MessageIcon::Error});
            return false;
        }
        ShowUnconfirmed(state, failure);
    }
    // The line serves as both the line to write and the key of the lines it takes the place of.
    // DeleteMotion passes no line and a key to remove lines instead.
    const std::string line = motion.LibraryLine();
    if (const auto rewritten = RewriteLibrarySection(state, SectionHeader(LibrarySection::Aircraft), line, line);
        !rewritten) {
        const FileFailure& failure = rewritten.failure();
        // The library already holds the new line, so motions.dat is kept and the store counts as
        // done.
        if (failure.replaced) {
            ShowUnconfirmed(state, failure);
            return true;
        }
        // Undone before the fatal error, so motions.dat is not left with a record that has no
        // library entry.
        RestoreMotionFile(state, before);
        throw LibraryRewriteError("Unable to find quorvel.cfg  file", failure);
    }
    return true;
}

DeleteOutcome DeleteMotion(AppState& state, const std::string& libraryKey, const std::string& recordKey) {
    // The answer defaults to No; declining returns Cancelled with both files untouched.
    if (!state.messages.Ask({"Are you sure you want to delete the selected macro ?", "Delete Macro",
                             MessageIcon::Warning, DefaultAnswer::No})) {
        return DeleteOutcome::Cancelled;
    }
    // The library goes first. A rewrite that replaced nothing is fatal before any record is
    // touched.
    if (const auto rewritten =
            RewriteLibrarySection(state, SectionHeader(LibrarySection::Aircraft), std::nullopt, libraryKey);
        !rewritten) {
        const FileFailure& failure = rewritten.failure();
        if (!failure.replaced) throw LibraryRewriteError("Unable to find quorvel.cfg file", failure);
        ShowUnconfirmed(state, failure);
    }
    // A replaced but unconfirmed motions.dat counts as records removed. Any other failure keeps
    // them and yields RecordKept after its error message.
    const auto removed = RemoveMotionRecords(state.programFolder, recordKey);
    bool recordsRemoved = static_cast<bool>(removed);
    if (!removed && removed.failure().replaced) {
        ShowUnconfirmed(state, removed.failure());
        recordsRemoved = true;
    } else if (!removed) {
        state.messages.Show(
            {"Unable to rewrite the motions.dat file. The motion has left the library, but its "
             "record is still in motions.dat.\n" +
                 FailureLine(removed.failure()),
             "File Error", MessageIcon::Error});
    }
    // Runs after every delete that was not cancelled, including RecordKept, so the lists match the
    // rewritten library.
    ReloadLibraryAndSettings(state, WriteSettingsFirst::No);
    return recordsRemoved ? DeleteOutcome::Deleted : DeleteOutcome::RecordKept;
}

void ShowDeleted(AppState& state, Kind kind, DeleteOutcome outcome, const std::string& entryName) {
    // RecordKept has already shown its error, so only a full delete gets the success message.
    if (outcome != DeleteOutcome::Deleted) return;
    state.messages.Show({std::string(TextsOf(kind).deletedText) + "\n" + entryName + " was removed from " +
                             state.FileInProgramFolder(kLibraryFileName).string() + " and " +
                             state.FileInProgramFolder(kMotionFileName).string() + ".",
                         std::string(TextsOf(kind).deletedTitle), MessageIcon::Information});
}

void ShowBuilt(AppState& state, Kind kind, const std::string& entryName) {
    state.messages.Show({std::string(TextsOf(kind).builtText) + "\n" + entryName + " was written to " +
                             state.FileInProgramFolder(kMotionFileName).string() + " and " +
                             state.FileInProgramFolder(kLibraryFileName).string() + ".",
                         std::string(TextsOf(kind).builtTitle), MessageIcon::Information});
}

std::optional<std::string> NameBeforeTag(const std::string& entryName, std::string_view tag) {
    // Cuts at the first occurrence of the tag: "Tail(Elevator)" with the tag "(Elevator)" gives
    // "Tail".
    const auto at = entryName.find(tag);
    if (at == std::string::npos) return std::nullopt;
    return entryName.substr(0, at);
}

std::optional<std::string> FindRecord(const AppState& state, const std::string& key) {
    return FindMotionRecord(state.programFolder, key);
}

const std::string* EntryList::Selected() const {
    // A row of -1, or one left past the end of the names, gives null instead of an entry.
    if (selected < 0 || selected >= static_cast<int>(names.size())) return nullptr;
    return &names[static_cast<std::size_t>(selected)];
}

void EntryList::Fill(std::vector<std::string> entries) {
    names = std::move(entries);
    // The selection is reset so an old row index cannot point at a different name in the new list.
    selected = -1;
}

}  // namespace quorvel::motion_editor
