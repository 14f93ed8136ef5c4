/*
 * Parses space-separated hexadecimal tokens into bytes, and reading stops at the end or at the
 * first token that is not hexadecimal.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "support/hex_bytes.h"

namespace quorvel::testing {

// "24 00 0E 00" as bytes.
inline std::string BytesOf(std::string_view hex) {
    std::string bytes;
    std::istringstream in{std::string(hex)};
    unsigned value = 0;
    while (in >> std::hex >> value) bytes += static_cast<char>(value);
    return bytes;
}

}  // namespace quorvel::testing
