// Writes the large case's quorvel.cfg, motions.dat and the list file of its
// build (large.qvlist) into a folder, and prints the quorvel-cli arguments of
// its build, one a line. ENTRIES (10000 unless given) is the size of both files.
#include <iostream>
#include <string>

#include "bench/large_files.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_large_files FOLDER [ENTRIES]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int entries = argc == 3 ? std::stoi(argv[2]) : quorvel::bench::kLibrarySize;
    if (entries < quorvel::bench::kLibrarySize) {
        std::cerr << "make_large_files: ENTRIES is at least " << quorvel::bench::kLibrarySize << "\n";
        return 2;
    }
    std::filesystem::create_directories(folder);
    quorvel::bench::WriteLargeLibrary(folder / "quorvel.cfg", entries);
    quorvel::bench::WriteLargeMotionFile(folder / "motions.dat", entries);
    quorvel::bench::WriteLargeListFile(folder / "large.qvlist", entries);
    for (const int index : quorvel::bench::BuildRecordIndices(entries)) {
        std::cout << quorvel::bench::MotionName(index) << "\n";
    }
    return 0;
}
