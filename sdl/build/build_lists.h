#pragma once

#include <map>
#include <optional>

#include "core/app_state.h"
#include "core/build_list.h"

namespace quorvel {

// The picks of the two build windows. The window the user works in holds the
// current list; the list of a window the user left waits for its return.
// Made once beside the program's state, it gives the state the hook by which
// the timer editor forgets the current list.
class BuildLists {
public:
    explicit BuildLists(AppState& state);
    ~BuildLists();
    BuildLists(const BuildLists&) = delete;
    BuildLists& operator=(const BuildLists&) = delete;

    BuildList& Current() { return current_; }
    const BuildList& Current() const { return current_; }
    // The build window whose picks the current list holds; none before the first.
    std::optional<SdlKind> Owner() const { return owner_; }
    // From now on the current list holds the picks of the window of this kind.
    void SetOwner(SdlKind kind) { owner_ = kind; }
    // The current list becomes the one the window of this kind held when the
    // user left it; a list with items that it held goes aside for its own
    // window's return.
    void TakeBack(SdlKind kind);

private:
    AppState& state_;
    BuildList current_;
    std::optional<SdlKind> owner_;
    std::map<SdlKind, BuildList> left_;
};

}  // namespace quorvel
