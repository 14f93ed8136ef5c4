/*
 * Keeps each build window's picks: TakeBack sets the current list aside under its owner and
 * restores the returning window's list.
 */
#include "sdl/build/build_lists.h"

#include <utility>

namespace quorvel {

BuildLists::BuildLists(AppState& state) : state_(state) {
    state_.forgetBuildList = [this] { current_.Clear(); };
}

BuildLists::~BuildLists() { state_.forgetBuildList = nullptr; }

void BuildLists::TakeBack(SdlKind kind) {
    if (owner_ == kind) return;
    // An empty list is not kept, so its window later starts fresh.
    if (!current_.items.empty() && owner_) left_[*owner_] = std::move(current_);
    const auto kept = left_.find(kind);
    current_ = kept == left_.end() ? BuildList() : std::move(kept->second);
    if (kept != left_.end()) left_.erase(kept);
    owner_ = kind;
}

}  // namespace quorvel
