#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace quorvel::testing {

// A fresh folder that is the current folder for the life of the object, so a
// library load takes it as the program folder.
class TempProgramFolder {
public:
    TempProgramFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("quorvel-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempProgramFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace quorvel::testing
