#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorvel {

// A few names that a large file is searched for line by line: it tells at
// once that a text is none of them by its length and a sketch of its first
// and last bytes, and hashes only the few texts that pass.
class NameSet {
public:
    explicit NameSet(const std::vector<std::string>& names) : names_(names) {
        for (const std::string& name : names_) {
            exact_.insert(name);
            sketches_.set(Sketch(name));
            if (name.size() < kShortest) {
                lengths_.set(name.size());
            } else {
                anyLonger_ = true;
            }
            if (std::find(sizes_.begin(), sizes_.end(), name.size()) == sizes_.end()) sizes_.push_back(name.size());
        }
    }
    NameSet(const NameSet&) = delete;
    NameSet& operator=(const NameSet&) = delete;

    bool Contains(std::string_view text) const {
        if (text.size() < kShortest ? !lengths_.test(text.size()) : !anyLonger_) return false;
        return sketches_.test(Sketch(text)) && exact_.contains(text);
    }
    // The lengths of the names, each once.
    const std::vector<std::size_t>& Lengths() const { return sizes_; }

private:
    static constexpr std::size_t kShortest = 256;
    static constexpr int kSketchBits = 12;

    static std::size_t Sketch(std::string_view text) {
        const std::size_t part = std::min<std::size_t>(text.size(), 8);
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (part > 0) {
            std::memcpy(&first, text.data(), part);
            std::memcpy(&last, text.data() + text.size() - part, part);
        }
        const std::uint64_t mixed = (first * 0x9E3779B97F4A7C15u) ^ (last * 0xC2B2AE3D27D4EB4Fu) ^ text.size();
        return static_cast<std::size_t>(mixed >> (64 - kSketchBits));
    }

    std::vector<std::string> names_;
    std::unordered_set<std::string_view> exact_;
    std::bitset<std::size_t{1} << kSketchBits> sketches_;
    std::bitset<kShortest> lengths_;
    bool anyLonger_ = false;
    std::vector<std::size_t> sizes_;
};

}  // namespace quorvel
