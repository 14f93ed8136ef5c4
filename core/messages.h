#pragma once

#include <string>

namespace quorvel {

enum class MessageIcon { None, Information, Warning, Error };

// The button of a question that Return and Escape leave alone: Yes unless
// saying Yes by mistake would lose the user's work or files.
enum class DefaultAnswer { Yes, No };

struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;
    DefaultAnswer defaultAnswer = DefaultAnswer::Yes;  // for questions only

    bool operator==(const Message&) const = default;
};

// The one way the core talks to the user: the program shows message boxes,
// tests record what would have been shown and answer questions from a script.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const Message& message) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const Message& question) = 0;
};

}  // namespace quorvel
