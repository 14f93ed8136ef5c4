/*
 * Passes the arguments after the program name to RunCli with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quorvel::RunCli(args, std::cout, std::cerr);
}
