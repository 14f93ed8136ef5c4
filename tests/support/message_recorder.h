#pragma once

#include <deque>
#include <ostream>
#include <vector>

#include "core/messages.h"

namespace quorvel {

// A failed comparison shows the message, not its bytes.
inline void PrintTo(const Message& message, std::ostream* out) {
    *out << "{\"" << message.text << "\", \"" << message.title << "\", icon " << static_cast<int>(message.icon)
         << (message.defaultAnswer == DefaultAnswer::No ? ", default No" : "") << "}";
}

}  // namespace quorvel

namespace quorvel::testing {

// Keeps every message the core shows and answers questions from a script
// (Yes when the script has run out).
class MessageRecorder : public MessageSink {
public:
    void Show(const Message& message) override { shown.push_back(message); }
    bool Ask(const Message& question) override {
        asked.push_back(question);
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Message> shown;
    std::vector<Message> asked;
    std::deque<bool> answers;
};

}  // namespace quorvel::testing
