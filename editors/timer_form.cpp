/*
 * Turns the timer editor's four time boxes into an on count and a period count, and writes or
 * removes a timer line under "[TIMERS]" in the library file through EditLibrarySection. BuildTimer
 * checks the counts first and the name second, and returns with a message before any file edit if
 * either fails. After a file edit the library and settings are reloaded, and only then does
 * StartAfresh empty the list and refill it from the reloaded library. Deletion works by key alone:
 * the entry name without leading blanks, followed by ":".
 */
#include "editors/timer_form.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <variant>

#include "core/app_state.h"
#include "core/encodings.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "core/startup.h"

namespace quorvel {
namespace {

constexpr const char* kHeader = "[TIMERS]";
// Appended to every typed name, so a built line reads as name(Timer):FF:Range:on:period, and the
// name check counts the suffix against the field length.
constexpr const char* kSuffix = "(Timer)";
// Bounds only the two whole-second boxes; the fine tunes are limited only through the count
// ceiling.
constexpr double kLongestTime = 100;
// The simulator holds a count in a signed word.
constexpr double kLargestCount = 32767;

const Message kTimesError{"The ON or OFF times must have a value of 0 to 100", "Timer Field Error",
                          MessageIcon::Warning};
const Message kNameError{
    "A timer name must not be blank or begin with ; and must not hold a : or a line break; it may have at most 69 "
    "characters",
    "Timer Field Error", MessageIcon::Warning};
const Message kBuilt{"Your new Timer has been added to the .cfg file and is now ready !", "Timer generation complete",
                     MessageIcon::None};
const Message kDeleted{"The Timer has been deleted from the .cfg file", "Timer deletion complete", MessageIcon::None};
const Message kNothingToDelete{
    "No timer is selected. Click a timer in the Current Timers list first, then Delete Timer.", "Delete Timer",
    MessageIcon::Information};
const Message kFailure{"Unable to find quorvel.cfg file", "File Error", MessageIcon::None};

// Keeps the title and icon and puts the extra line under the text.
Message WithEntryLine(const Message& message, const std::string& line) {
    return {message.text + "\n" + line, message.title, message.icon};
}

// The number a field holds as a whole (blanks around it aside).
std::optional<double> NumberIn(const std::string& text) {
    // The whole trimmed text must pass the plain-number check before its leading number is read.
    if (!IsPlainNumberText(text)) return std::nullopt;
    return LeadingNumber(std::string(TrimBlanks(text)));
}

struct Counts {
    double on = 0;
    double period = 0;
};

// The two counts of the form, or what is wrong with the fields: a field that
// is not a number, a time outside 0 to 100 or a count more than the simulator holds.
std::variant<Counts, std::string> CountsOf(const TimerForm& form) {
    // Holds references into the form's strings, so the boxes must not outlive the form.
    struct Box {
        const char* label;
        const std::string& text;
    };
    const std::array<Box, 4> boxes{{{"On Time Sec.", form.onTime},
                                    {"The Fine Tune of On Time Sec.", form.onFineTune},
                                    {"Off Time Sec.", form.offTime},
                                    {"The Fine Tune of Off Time Sec.", form.offFineTune}}};
    // Every box is checked here before any range or count, so the later dereferences of NumberIn
    // never meet an empty result.
    for (const Box& box : boxes) {
        if (!NumberIn(box.text)) {
            return std::string(box.label) + " holds \"" + box.text + "\", which is not a number.";
        }
    }
    for (const Box& box : {boxes[0], boxes[2]}) {
        const double time = *NumberIn(box.text);
        if (time > kLongestTime || time < 0) {
            return std::string(box.label) + " holds " + std::string(TrimBlanks(box.text)) +
                   ": a time is from 0 to 100 seconds.";
        }
    }
    // The period is the on count plus the off count, not the off count alone. For example, on 1
    // with fine tune 0 and off 1 with fine tune 0 give on 20 and period 40.
    const double on = TimerCount(*NumberIn(form.onTime), *NumberIn(form.onFineTune));
    const double period = on + TimerCount(*NumberIn(form.offTime), *NumberIn(form.offFineTune));
    // For example, on 100 gives 2000, and an on fine tune of 31000 makes the on count 33000, which
    // is refused.
    if (on > kLargestCount || period > kLargestCount) {
        return "The on count is " + CountText(on) + " and the period " + CountText(period) +
               " (20 a second plus the Fine Tune); neither may be more than 32767: make a Fine Tune smaller.";
    }
    return Counts{on, period};
}

bool IsUsableTimerName(const std::string& name) { return IsUsableEntryName(name) && FitsEntryField(name + kSuffix); }

// Typed with leading blanks, the name keeps them in its line, but the
// library reads it without them: the key must not carry them either.
std::string KeyOf(const std::string& entryName) {
    // For example, "  Lamp(Timer)" gives the key "Lamp(Timer):".
    const auto first = entryName.find_first_not_of(' ');
    return (first == std::string::npos ? std::string() : entryName.substr(first)) + ":";
}

void StartAfresh(AppState& state, TimerForm& form) {
    // Cleared first because InitialiseTimerForm appends without emptying the list; without this
    // step every timer would appear twice.
    form.list.clear();
    InitialiseTimerForm(state, form);
    // The build windows fill their lists again when next activated.
    if (state.forgetBuildList) state.forgetBuildList();
}

}  // namespace

double TimerCount(double seconds, double fineTune) {
    const double count = 20 * seconds + fineTune;
    // For example, 0 seconds with fine tune -5 gives -5, which is raised to 1; 2.5 seconds with
    // fine tune 3 gives 53.
    return count < 1 ? 1 : count;
}

std::string CountText(double count) {
    char text[40];
    // Up to fifteen significant digits: 20 is written as "20" and 20.5 as "20.5".
    std::snprintf(text, sizeof text, "%.15g", count);
    return text;
}

void InitialiseTimerForm(const AppState& state, TimerForm& form) {
    // Only Timers-section entries are listed, in the library's order.
    for (const MacroEntry& entry : state.library.entries) {
        if (entry.section == LibrarySection::Timers) form.list.push_back(entry.name);
    }
    ResetTimerFields(form);
}

void ResetTimerFields(TimerForm& form) {
    // The list is moved out and back so that only the other fields return to their TimerForm
    // defaults.
    std::vector<std::string> list = std::move(form.list);
    form = TimerForm();
    form.list = std::move(list);
}

void ChooseTimerForDeletion(TimerForm& form, const std::string& name) { form.deleteName = name; }

void BuildTimer(AppState& state, TimerForm& form) {
    const auto counts = CountsOf(form);
    // A count problem wins over a name problem, so one click shows at most one message.
    if (const auto* problem = std::get_if<std::string>(&counts)) {
        state.messages.Show({kTimesError.text + "\n" + *problem, kTimesError.title, kTimesError.icon});
        return;
    }
    if (!IsUsableTimerName(form.name)) {
        state.messages.Show(kNameError);
        return;
    }
    const std::string entryName = form.name + kSuffix;
    const auto& [on, period] = std::get<Counts>(counts);
    const std::string line = entryName + ":FF:Range:" + CountText(on) + ":" + CountText(period);
    // Only a SectionMissing result stops here, with its own message; every other result goes on to
    // the reload.
    if (EditLibrarySection(state, kHeader, line, KeyOf(entryName), kFailure) == LibraryEdit::SectionMissing) {
        state.messages.Show(SectionMissingMessage(kHeader));
        return;
    }
    // The reload must come before StartAfresh so that the refilled list includes the new timer.
    ReloadLibraryAndSettings(state, WriteSettingsFirst::No);
    StartAfresh(state, form);
    state.messages.Show(WithEntryLine(kBuilt, std::string(TrimBlanks(entryName)) + " was written to " +
                                                  state.FileInProgramFolder(kLibraryFileName).string() + "."));
}

void DeleteTimer(AppState& state, TimerForm& form) {
    if (form.deleteName == kNoTimerSelected) {
        state.messages.Show(kNothingToDelete);
        return;
    }
    if (EditLibrarySection(state, kHeader, std::nullopt, KeyOf(form.deleteName), kFailure) ==
        LibraryEdit::SectionMissing) {
        state.messages.Show(SectionMissingMessage(kHeader));
        return;
    }
    // Copied because StartAfresh resets deleteName through ResetTimerFields.
    const std::string removed = form.deleteName;
    ReloadLibraryAndSettings(state, WriteSettingsFirst::No);
    StartAfresh(state, form);
    form.deleteName = kNoTimerSelected;
    state.messages.Show(WithEntryLine(
        kDeleted, removed + " was removed from " + state.FileInProgramFolder(kLibraryFileName).string() + "."));
}

}  // namespace quorvel
