#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace quorvel::testing {

// What one run of quorvel-cli's logic printed and returned.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun RunQuorvelCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = RunCli(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace quorvel::testing
