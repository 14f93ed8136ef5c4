#pragma once

#include <string>
#include <vector>

namespace quorvel {

// The two build windows, and the two kinds of SDL file they make.
enum class SdlKind { Aircraft, Scenery };

struct BuildItem {
    std::string name;
    std::string condition;  // "(TRUE)" or "(FALSE)"
    // A stretch of hand-written code kept from an SDL that was read back,
    // built as it stands; empty for a library entry.
    std::string code{};

    bool IsCode() const { return !code.empty(); }

    bool operator==(const BuildItem&) const = default;
};

struct LimitRecord {
    std::string name;
    std::string lower;
    std::string upper;

    bool operator==(const LimitRecord&) const = default;
};

// What a build window hands to the assembler: the items in the order the user
// added them, and the limits typed for them (the last record of a name wins).
struct BuildList {
    std::vector<BuildItem> items;
    std::vector<LimitRecord> limits;

    const LimitRecord* LastLimitsFor(const std::string& name) const {
        for (auto it = limits.rbegin(); it != limits.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    void Clear() {
        items.clear();
        limits.clear();
    }
};

}  // namespace quorvel
