#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A name from a file or a command line as a message echoes it: whole up to a
// readable length, cut there with "..." after it.
inline std::string EchoedName(std::string_view name, std::size_t readable = 100) {
    if (name.size() <= readable) return std::string(name);
    return std::string(name.substr(0, readable)) + "...";
}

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
