#pragma once

#include <cstdlib>

namespace quorvel::testing {

// Sets an environment variable, or clears it when value is null.
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

}  // namespace quorvel::testing
