#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "motions/motion_file.h"

// What the four animation editors share: the checks of their boxes, storing
// a motion (record, then library entry, then the reload), deleting one, the
// list of the kind's entries and the record lookup behind Load and "Keep last data".
namespace quorvel::motion_editor {

enum class Kind { Surface, Custom, Wheel, Gear };

// The messages of one kind of editor.
struct KindTexts {
    std::string_view nameLabel;  // the label of the name box
    std::string_view fieldErrorTitle;
    std::string_view builtText;
    std::string_view builtTitle;
    std::string_view deletedText;
    std::string_view deletedTitle;
};
const KindTexts& TextsOf(Kind kind);

// One motion as its editor names it: the user's trimmed name, the kind tag
// that ends the entry name, and the motion type of record and entry.
struct MotionName {
    std::string name;
    std::string tag;
    std::string type;

    std::string EntryName() const { return name + tag; }
    // Record key for storing, loading and the last data: Tail(Elevator):ELEVATOR:
    std::string RecordKey() const { return EntryName() + ":" + type + ":"; }
    // The [AIRCRAFT] line: Tail(Elevator):0:ELEVATOR:0:0
    std::string LibraryLine() const { return EntryName() + ":0:" + type + ":0:0"; }
};

// "1" for true, "0" for false.
std::string Flag(bool value);
// A record flag applied to a control: "1" sets it, "0" clears it, any other text leaves it.
void ApplyFlag(const std::string& flag, bool& control);

// The two exclusive side options (left, right); a record may leave neither selected.
enum class Side { None, Left, Right };
// The record's left flag, then its right flag, applied as Load applies them:
// "1" selects the side, "0" deselects it, any other text leaves the options.
void ApplySideFlags(const std::string& leftFlag, const std::string& rightFlag, Side& side);

// A name the library reader takes back with its tag, that keeps its line an entry.
bool IsStorableName(std::string_view trimmedName, std::string_view tag);

// A box of a form under the label the window shows by it.
struct Field {
    std::string_view label;
    std::string_view text;
};
// The boxes of a form, checked as Build checks them.
struct FieldCheck {
    std::vector<Field> required;   // must not be empty
    std::vector<Field> numbers;    // must hold a number
    std::vector<Field> variables;  // must hold a hexadecimal word
};
// Shows the kind's field message, with the first box refused and why on its
// second line, and gives false when a box is refused.
bool CheckFields(AppState& state, Kind kind, const FieldCheck& check, std::string_view name, std::string_view tag);

// The names of the library entries of that motion shape, in library order.
std::vector<std::string> EntriesOfShape(const AppState& state, MacroShape shape);

// Stores the record and then the library entry under [AIRCRAFT]. Nothing is
// stored when the library has no [AIRCRAFT] section or the record cannot be
// written (a message says why, false comes back); a library that cannot be
// rewritten puts motions.dat back as it was and is fatal.
bool StoreMotion(AppState& state, const MotionName& motion, const MotionRecord& record);

enum class DeleteOutcome { Cancelled, Deleted, RecordKept };
// Asks, then removes the library entry (lines that begin with libraryKey) and
// the records (lines that begin with recordKey), and reloads the library
// without writing the settings. A missing motions.dat is fatal; one that
// cannot be rewritten keeps the record and says so.
DeleteOutcome DeleteMotion(AppState& state, const std::string& libraryKey, const std::string& recordKey);

// The kind's success messages; a delete that kept its record shows none.
// The kind's message, with a second line naming the entry and the files it went to or left.
void ShowBuilt(AppState& state, Kind kind, const std::string& entryName);
void ShowDeleted(AppState& state, Kind kind, DeleteOutcome outcome, const std::string& entryName);

// The name before the kind tag of a list entry; nothing when the entry lacks the tag.
std::optional<std::string> NameBeforeTag(const std::string& entryName, std::string_view tag);

// The record stored under the key, if motions.dat holds one.
std::optional<std::string> FindRecord(const AppState& state, const std::string& key);

// The entry names a window lists, and the row the user selected (-1 for none).
struct EntryList {
    std::vector<std::string> names;
    int selected = -1;

    const std::string* Selected() const;
    // New names, nothing selected.
    void Fill(std::vector<std::string> entries);
};

// "Load": the selected entry's name without the tag becomes the form's;
// when motions.dat holds the record of the motion so named, fill puts it into
// the form and the name becomes the kind's last name in the settings.
template <typename Form>
void LoadSelectedMotion(AppState& state, Form& form, std::string_view tag, MotionName (*nameOf)(const Form&),
                        void (*fill)(Form&, const std::string&), std::string& lastName) {
    const std::string* entry = form.list.Selected();
    if (!entry) return;
    const auto name = NameBeforeTag(*entry, tag);
    if (!name) return;
    form.name = *name;
    const auto record = FindRecord(state, nameOf(form).RecordKey());
    if (!record) return;
    fill(form, *record);
    lastName = form.name;
    WriteSettings(state);
}

// "Delete": after the user agrees, the selected entry's library lines (those
// that begin with its name and libraryKeyTail) and its records (its name, ":"
// and type) go, the editor starts afresh and the kind's message says what was done.
template <typename Form>
void DeleteSelectedMotion(AppState& state, Form& form, Kind kind, const std::string& libraryKeyTail, MacroShape shape,
                          void (*initialise)(AppState&, Form&)) {
    const std::string* entry = form.list.Selected();
    if (!entry) return;
    const std::string entryName = *entry;
    const auto outcome =
        DeleteMotion(state, entryName + libraryKeyTail, entryName + ":" + std::string(TypeText(shape)));
    if (outcome == DeleteOutcome::Cancelled) return;
    initialise(state, form);
    ShowDeleted(state, kind, outcome, entryName);
}

}  // namespace quorvel::motion_editor
