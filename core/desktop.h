#pragma once

#include <filesystem>
#include <string>

namespace quorvel {

// Hands documents and addresses to the desktop's default programs without
// waiting for them. Each call says whether the desktop took it.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool OpenFile(const std::filesystem::path& file) = 0;
    virtual bool OpenAddress(const std::string& address) = 0;
};

}  // namespace quorvel
