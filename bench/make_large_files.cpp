// Writes the large case's quorvel.cfg, motions.dat and the list file of its
// build (large.qvlist) into a folder, and prints the quorvel-cli arguments of
// its build, one a line. ENTRIES (10000 unless given) is the size of both
// files. With --mixed, the mixed library of the import and run benchmarks
// instead (ENTRIES 1000 unless given), and its build's 75 items.
#include <iostream>
#include <string>

#include "bench/large_files.h"
#include "bench/mixed_library.h"

int main(int argc, char** argv) {
    namespace bench = quorvel::bench;
    const bool mixed = argc > 1 && std::string(argv[1]) == "--mixed";
    const int at = mixed ? 2 : 1;
    if (argc != at + 1 && argc != at + 2) {
        std::cerr << "usage: make_large_files [--mixed] FOLDER [ENTRIES]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[at];
    const int least = mixed ? 1000 : bench::kLibrarySize;
    const int entries = argc == at + 2 ? std::stoi(argv[at + 1]) : least;
    if (entries < least) {
        std::cerr << "make_large_files: ENTRIES is at least " << least << "\n";
        return 2;
    }
    std::filesystem::create_directories(folder);
    if (mixed) {
        for (const std::string& item : bench::WriteMixedLibrary(folder, entries)) std::cout << item << "\n";
        return 0;
    }
    bench::WriteLargeLibrary(folder / "quorvel.cfg", entries);
    bench::WriteLargeMotionFile(folder / "motions.dat", entries);
    bench::WriteLargeListFile(folder / "large.qvlist", entries);
    for (const int index : bench::BuildRecordIndices(entries)) std::cout << bench::MotionName(index) << "\n";
    return 0;
}
