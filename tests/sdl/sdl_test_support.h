/*
 * Converts between byte strings and space-separated hexadecimal text, so tests can write code
 * bytes readably and print mismatches as hex.
 */
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace quorvel::testing {

// "24 00 0E 00" as bytes.
inline std::string BytesOf(std::string_view hex) {
    std::string bytes;
    std::istringstream in{std::string(hex)};
    unsigned value = 0;
    while (in >> std::hex >> value) bytes += static_cast<char>(value);
    return bytes;
}

// Bytes as "24 00 0E 00", for readable failures.
inline std::string HexOf(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char text[4];
        // The cast to unsigned char makes a byte such as 0x80 print as 80 rather than as a
        // sign-extended value.
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned char>(c));
        if (!hex.empty()) hex += ' ';
        hex += text;
    }
    return hex;
}

}  // namespace quorvel::testing
