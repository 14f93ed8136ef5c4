#pragma once

#include <string_view>

namespace quorvel {

// The mark Notepad puts before the first line of a file it saves as UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line of a file without that mark; any other line as it is.
inline std::string_view WithoutByteOrderMark(std::string_view line) {
    return line.starts_with(kByteOrderMark) ? line.substr(kByteOrderMark.size()) : line;
}

}  // namespace quorvel
