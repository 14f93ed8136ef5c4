#pragma once

#include <QString>
#include <chrono>

#include "core/desktop.h"

namespace quorvel {

// The desktop of the running session: documents and addresses go to the
// opener program (xdg-open), whose exit status says whether a program took
// them. The opener runs beside the program; an opener that is still running
// after `patience` has handed the document to a viewer that keeps it busy
// (a browser started in the foreground), which counts as opened.
class SystemDesktop : public Desktop {
public:
    static constexpr std::chrono::milliseconds kPatience{5000};

    explicit SystemDesktop(QString opener = "xdg-open", std::chrono::milliseconds patience = kPatience);

    void OpenFile(const std::filesystem::path& file, Outcome outcome) override;
    void OpenAddress(const std::string& address, Outcome outcome) override;

private:
    void Open(const QString& target, Outcome outcome) const;

    QString opener_;
    std::chrono::milliseconds patience_;
};

}  // namespace quorvel
