#pragma once

#include <string>
#include <vector>

#include "core/help.h"

namespace quorvel::testing {

// Keeps what the program handed to the desktop, and opens it or not.
class FakeDesktop : public Desktop {
public:
    bool OpenFile(const std::filesystem::path& file) override {
        opened.push_back(file.string());
        return accepts;
    }
    bool OpenAddress(const std::string& address) override {
        opened.push_back(address);
        return accepts;
    }

    bool accepts = true;
    std::vector<std::string> opened;
};

}  // namespace quorvel::testing
