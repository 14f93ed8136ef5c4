#pragma once

#include <string>

namespace quorvel {

// The current date and time in the system's short forms, two blanks apart,
// as the program's files record when they were created.
std::string CurrentDateAndTime();

}  // namespace quorvel
