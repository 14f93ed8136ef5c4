// Writes the large case's quorvel.cfg and motions.dat into a folder and
// prints the quorvel-cli arguments of its build, one a line.
#include <iostream>

#include "bench/large_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_large_files FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    quorvel::bench::WriteLargeLibrary(folder / "quorvel.cfg");
    quorvel::bench::WriteLargeMotionFile(folder / "motions.dat");
    for (const int index : quorvel::bench::BuildRecordIndices()) std::cout << quorvel::bench::MotionName(index) << "\n";
    return 0;
}
