#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quorvel {

// Hands documents and addresses to the desktop's default programs without
// waiting for them. Each call reports once, possibly later, whether the
// desktop took it; the program stays usable meanwhile.
class Desktop {
public:
    using Outcome = std::function<void(bool opened)>;

    virtual ~Desktop() = default;
    virtual void OpenFile(const std::filesystem::path& file, Outcome outcome) = 0;
    virtual void OpenAddress(const std::string& address, Outcome outcome) = 0;
};

}  // namespace quorvel
