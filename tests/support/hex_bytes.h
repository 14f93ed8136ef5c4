#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel::testing {

// Bytes as "24 00 0E 00", so a mismatch in generated code shows where it is.
inline std::string HexBytes(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

}  // namespace quorvel::testing
