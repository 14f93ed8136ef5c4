/*
 * Formats the current local time with strftime's locale date (%x) and time (%X) forms, joined by
 * two blanks.
 */
#include "core/date_time.h"

#include <ctime>

#include "core/platform_files.h"

namespace quorvel {

std::string CurrentDateAndTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = platform::LocalTime(now);
    char date[64] = "";
    char time[64] = "";
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + "  " + time;
}

}  // namespace quorvel
