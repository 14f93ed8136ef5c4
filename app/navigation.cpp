/*
 * Holds the main window's fixed tables: its menu items, the eight clickable zones of its picture
 * in design units, and the order in which windows close. It also turns pointer positions over the
 * picture into tooltips and commands. The three exit functions share one sequence: the build list
 * is remembered and the settings are written, with a warning on failure. Each then ends
 * differently: by closing the main window, by nothing more, or by ending the process.
 */
#include "app/navigation.h"

#include "core/settings.h"
#include "sdl/build/build_form.h"

namespace quorvel {

// "&" marks the letter that opens a menu or picks an item from the keyboard.
const std::vector<MenuItem>& MainMenu() {
    // A function-local static built on the first call; the returned reference stays valid for the
    // rest of the run.
    static const std::vector<MenuItem> menu = {
        {"&File", "mnu_fsds_path", "Set &FSDS Path", ShellCommand::OpenFsdsBrowser},
        {"&File", "mnu_setmodel", "Set &Model Path", ShellCommand::OpenModelBrowser},
        {"&File", "mnu_exit", "E&xit", ShellCommand::ExitByMenu},
        {"&Build SDL", "mnu_air_sdl", "Build an &Aircraft SDL", ShellCommand::OpenBuildAirSdl},
        {"&Build SDL", "mnu_scene_sdl", "Build a &Scenery SDL", ShellCommand::OpenBuildSceSdl},
        {"&Timers", "mnu_customtimer", "&Custom Timer", ShellCommand::OpenTimerEditor},
        {"&Animations", "mnu_surface", "Build a &Surface Motion", ShellCommand::OpenBuildSurface},
        {"&Animations", "mnu_gear", "Build a Rotating Retracting &Gear", ShellCommand::OpenBuildGear},
        {"&Animations", "mnu_custom", "Build a &Custom Motion", ShellCommand::OpenCustomMotions},
        {"&Animations", "mnu_wheel", "Build a &Rolling Wheel", ShellCommand::OpenBuildWheel},
        {"&Modify Model", "mnu_fs2000_mod", "Modify for FS2000 &Special Variables", ShellCommand::OpenModifySpecial},
        {"&Modify Model", "mnu_travels", "Modify Motion &Travels", ShellCommand::OpenMotionTravels},
        {"&Custom Macros", "mnu_fs2000", "Build Macro Using FS2000 &Special Variables", ShellCommand::OpenSpecialMacro},
        {"&Custom Macros", "mnu_norm_var", "Build Macro Using &Normal Variables", ShellCommand::OpenNormalMacro},
        {"&Help", "mnu_help", "Quorvel &Help", ShellCommand::HelpContents},
        {"&Help", "mnu_about", "&About Quorvel", ShellCommand::OpenAbout},
        {"&Help", "mnu_tut", "&Tutorials", ShellCommand::Tutorials},
    };
    return menu;
}

PicturePoint PicturePointAt(double pixelX, double pixelY, double width, double height) {
    // A zero or negative size gives 0,0 rather than dividing by zero.
    if (width <= 0 || height <= 0) return {};
    // Scales pixels to design units, e.g. x 500 over a picture shown 973.5 pixels wide gives
    // 500*9735/973.5 = 5000.
    return {static_cast<float>(pixelX * kPictureWidth / width), static_cast<float>(pixelY * kPictureHeight / height)};
}

const std::array<HotZone, 8>& HotZones() {
    // Edges are left, right, top, bottom in design units; a point inside no zone gets an empty
    // tooltip and no command.
    static const std::array<HotZone, 8> zones = {{
        {3000, 5500, 3000, 4000, "Build an Aircraft SDL", ShellCommand::OpenBuildAirSdl},
        {50, 2500, 50, 1500, "Exit Quorvel", ShellCommand::ExitByPicture},
        {8000, 9600, 2500, 4000, "Set FSDS Path", ShellCommand::OpenFsdsBrowser},
        {50, 1000, 2100, 4200, "Build a Scenery SDL", ShellCommand::OpenBuildSceSdl},
        {6000, 7700, 800, 2500, "Build a Custom Timer", ShellCommand::OpenTimerEditor},
        {4900, 5600, 4100, 4800, "Build a Rotating Retracting Gear", ShellCommand::OpenBuildGear},
        {7230, 7800, 3750, 4700, "Build a Custom Motion", ShellCommand::OpenCustomMotions},
        {1395, 2800, 3300, 4400, "Build a Control Surface Motion", ShellCommand::OpenBuildSurface},
    }};
    return zones;
}

std::string UnavailableZoneTooltip(std::string_view tooltip) { return std::string(tooltip) + " (not available yet)"; }

PointerLook PicturePointer::MoveTo(PicturePoint point) {
    PointerLook look;
    for (const HotZone& zone : HotZones()) {
        if (!zone.Contains(point)) continue;
        // An available zone shows its tooltip with the propeller pointer; an unavailable one adds
        // the suffix and keeps the default pointer.
        if (available_(zone.command)) {
            look = {std::string(zone.tooltip), true};
        } else {
            look = {UnavailableZoneTooltip(zone.tooltip), false};
        }
        // Only the first containing zone decides the look.
        break;
    }
    // The position is kept even outside every zone, so a click there yields no commands.
    last_ = point;
    return look;
}

std::vector<ShellCommand> PicturePointer::Click() const {
    std::vector<ShellCommand> commands;
    for (const HotZone& zone : HotZones()) {
        // Unlike MoveTo, each containing, available zone adds its command, so overlapping zones
        // would run several commands in zone order.
        if (zone.Contains(last_) && available_(zone.command)) commands.push_back(zone.command);
    }
    return commands;
}

const std::vector<std::string_view>& WindowCloseOrder() {
    // These are the top-level windows' object names; CloseEveryOtherWindow skips Main_Form even
    // though it is listed.
    static const std::vector<std::string_view> order = {
        "aboutQuorvel",   "BuildAirSDL",  "BuildGear",     "BuildSceSDL",    "BuildSurface",   "BuildTimSDL",
        "Custom_motions", "FSDS_browser", "Degree",        "Model_browser",  "Motion_Travels", "pic_form",
        "Main_Form",      "Build_wheel",  "Special_macro", "modify_special", "Normal_Macro",
    };
    return order;
}

namespace {

// Leaving without a word when the settings could not be kept would lose them silently.
void WriteSettingsForExit(AppState& state) {
    const auto written = WriteSettings(state);
    // When failure.replaced is set, the failure line alone is shown; otherwise a sentence naming
    // quorvel.ini comes before it.
    if (written) return;
    const FileFailure& failure = written.failure();
    if (failure.replaced) {
        state.messages.Show({FailureLine(failure), "Quorvel", MessageIcon::Warning});
        return;
    }
    state.messages.Show({"The settings could not be written to quorvel.ini.\n" + FailureLine(failure), "Quorvel",
                         MessageIcon::Warning});
}

}  // namespace

void ExitByMenu(AppState& state, const BuildLists& lists, const std::function<void()>& closeMainWindow) {
    // The build list goes into the state before WriteSettings reads that state.
    RememberBuildList(state, lists);
    WriteSettingsForExit(state);
    // The closer runs whether or not the write succeeded, after any warning has been shown.
    closeMainWindow();
}

void CloseByFrame(AppState& state, const BuildLists& lists) {
    RememberBuildList(state, lists);
    WriteSettingsForExit(state);
}

void ExitByPicture(AppState& state, const BuildLists& lists, const std::function<void()>& endProcess) {
    RememberBuildList(state, lists);
    WriteSettingsForExit(state);
    // The process ends whether or not the write succeeded, after any warning has been shown.
    endProcess();
}

}  // namespace quorvel
