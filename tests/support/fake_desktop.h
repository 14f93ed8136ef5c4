#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/help.h"

namespace quorvel::testing {

// Keeps what the program handed to the desktop, and opens it or not, at once
// or (answersLater) when the test calls AnswerHeldBack.
class FakeDesktop : public Desktop {
public:
    void OpenFile(const std::filesystem::path& file, Outcome outcome) override {
        Take(file.string(), std::move(outcome));
    }
    void OpenAddress(const std::string& address, Outcome outcome) override { Take(address, std::move(outcome)); }

    void AnswerHeldBack() {
        auto held = std::exchange(held_, {});
        for (const Outcome& outcome : held) outcome(accepts);
    }

    bool accepts = true;
    bool answersLater = false;
    std::vector<std::string> opened;

private:
    void Take(std::string what, Outcome outcome) {
        opened.push_back(std::move(what));
        if (answersLater) {
            held_.push_back(std::move(outcome));
        } else {
            outcome(accepts);
        }
    }

    std::vector<Outcome> held_;
};

}  // namespace quorvel::testing
