#include "core/date_time.h"

#include <ctime>

namespace quorvel {

std::string CurrentDateAndTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[64] = "";
    char time[64] = "";
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + "  " + time;
}

}  // namespace quorvel
