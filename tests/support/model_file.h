#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messages.h"

namespace quorvel::testing {

// A patcher's message of success with the line that names the model it changed.
inline Message PatchedIn(const Message& done, const std::filesystem::path& model) {
    return {done.text + "\n" + model.string() + " was changed in place; no copy of it was kept.", done.title,
            done.icon};
}

// A stand-in for an FS2000 model file: size bytes of one value.
inline std::string SyntheticModel(std::size_t size = 1536, char fill = 0x55) { return std::string(size, fill); }

// model with the bytes from each offset replaced by hexadecimal text such as "C1 F9 03 66".
inline std::string WithBytes(std::string model, const std::vector<std::pair<std::size_t, std::string>>& changes) {
    for (const auto& [offset, hex] : changes) {
        std::istringstream in(hex);
        unsigned value = 0;
        for (std::size_t at = offset; in >> std::hex >> value; ++at) model.at(at) = static_cast<char>(value);
    }
    return model;
}

}  // namespace quorvel::testing
