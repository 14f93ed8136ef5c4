#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "sdl/build/build_lists.h"

namespace quorvel {

// Everything the main window can be asked to do, from its menus or its picture.
enum class ShellCommand {
    OpenFsdsBrowser,
    OpenModelBrowser,
    ExitByMenu,
    OpenBuildAirSdl,
    OpenBuildSceSdl,
    OpenTimerEditor,
    OpenBuildSurface,
    OpenBuildGear,
    OpenCustomMotions,
    OpenBuildWheel,
    OpenModifySpecial,
    OpenMotionTravels,
    OpenSpecialMacro,
    OpenNormalMacro,
    HelpContents,
    OpenAbout,
    Tutorials,
    ExitByPicture,
    // Not on the main window: the animation editors' "Degree" menu.
    OpenDegree,
};

struct MenuItem {
    std::string_view menu;
    std::string_view name;  // the item's objectName
    std::string_view caption;
    ShellCommand command;
};

// The main window's menu bar, menus and items in the order they appear.
const std::vector<MenuItem>& MainMenu();

// The picture is designed at 9735 x 7095 in 1/1440 inch and stretched to the
// window; positions over it are kept in these design units.
inline constexpr double kPictureWidth = 9735;
inline constexpr double kPictureHeight = 7095;

struct PicturePoint {
    float x = 0;
    float y = 0;
};

// A pointer position in pixels over a picture currently shown at width x height pixels.
PicturePoint PicturePointAt(double pixelX, double pixelY, double width, double height);

// A rectangle open on all four sides: its edges lie outside it.
struct HotZone {
    float left, right, top, bottom;
    std::string_view tooltip;
    ShellCommand command;

    bool Contains(PicturePoint p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
};

// The eight zones in the order a click tests them.
const std::array<HotZone, 8>& HotZones();

// Whether the window behind a command exists in this build of the program.
using CommandAvailable = std::function<bool(ShellCommand)>;

// What the picture shows while the pointer rests at a place.
struct PointerLook {
    std::string tooltip;
    bool propeller = false;

    bool operator==(const PointerLook&) const = default;
};

// Follows the pointer over the picture and turns a click into the command of
// the zone under the last position. Commands that are not available keep the
// default pointer, say so in the tooltip and do nothing on a click.
class PicturePointer {
public:
    explicit PicturePointer(CommandAvailable available) : available_(std::move(available)) {}

    PointerLook MoveTo(PicturePoint point);
    // The commands to carry out, in zone order; before any movement the position is 0,0.
    std::vector<ShellCommand> Click() const;

private:
    CommandAvailable available_;
    PicturePoint last_;
};

// The tooltip of a zone whose window is not in the program yet.
std::string UnavailableZoneTooltip(std::string_view tooltip);
// The tooltip of a menu item whose window is not in the program yet.
inline constexpr std::string_view kUnavailableTooltip = "Not available yet";

// The windows the main window closes when it closes, in this order.
const std::vector<std::string_view>& WindowCloseOrder();

// "File" > "Exit": the build list and the settings are written, then the main window closes.
void ExitByMenu(AppState& state, const BuildLists& lists, const std::function<void()>& closeMainWindow);
// Closing the main window by its frame keeps them as "Exit" does.
void CloseByFrame(AppState& state, const BuildLists& lists);
// The parachutist: the build list and the settings are written, then the process ends at once.
void ExitByPicture(AppState& state, const BuildLists& lists, const std::function<void()>& endProcess);

}  // namespace quorvel
