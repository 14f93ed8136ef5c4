#pragma once

#include <string>
#include <vector>

namespace quorvel {

struct AppState;

// The "Time Resolution" options. They do not change the counts: 20 counts
// a second whatever is chosen.
enum class TimeResolution { TenTimes, Once, Tenth };

inline constexpr const char* kNoTimerSelected = "None Selected ";

// The controls of BuildTimSDL.
struct TimerForm {
    std::vector<std::string> list;  // List1: the library's timers
    std::string onTime = "1";       // ontimetext
    std::string onFineTune = "0";   // onfinetune
    std::string offTime = "1";      // offtimetext
    std::string offFineTune = "0";  // offfinetune
    TimeResolution resolution = TimeResolution::Once;
    std::string name = "My Timer";              // Timer_name
    std::string deleteName = kNoTimerSelected;  // deletetimername
};

// The window is created: the library's timers are added to the list (which
// is not emptied first) and the fields take their defaults.
void InitialiseTimerForm(const AppState& state, TimerForm& form);
// "Exit" and initialisation: the fields take their defaults; the list stays.
void ResetTimerFields(TimerForm& form);
// A click on a line of the list chooses that timer for deletion.
void ChooseTimerForDeletion(TimerForm& form, const std::string& name);
// "Build Timer": checks the fields, adds the timer under "[TIMERS]", reloads
// the library, empties the build list and starts the form afresh.
void BuildTimer(AppState& state, TimerForm& form);
// "Delete Timer": removes the chosen timer, reloads the library, empties the
// build list and starts the form afresh. Without a chosen timer it does nothing.
void DeleteTimer(AppState& state, TimerForm& form);

// A time in seconds and its fine tune as a count: 20 a second plus the fine
// tune, at least 1.
double TimerCount(double seconds, double fineTune);
// A count as it stands in quorvel.cfg: whole numbers without a point, others
// with their fraction, in their shortest form.
std::string CountText(double count);

}  // namespace quorvel
