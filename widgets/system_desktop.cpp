#include "widgets/system_desktop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace quorvel {
namespace {

// Reports the first of: the opener's exit, its failure to start, the end of
// the patience. Later news is ignored.
class OpenerWatch {
public:
    explicit OpenerWatch(Desktop::Outcome outcome) : outcome_(std::move(outcome)) {}

    void Report(bool opened) {
        if (reported_) return;
        reported_ = true;
        outcome_(opened);
    }

private:
    Desktop::Outcome outcome_;
    bool reported_ = false;
};

}  // namespace

SystemDesktop::SystemDesktop(QString opener, std::chrono::milliseconds patience)
    : opener_(std::move(opener)), patience_(patience) {}

void SystemDesktop::OpenFile(const std::filesystem::path& file, Outcome outcome) {
    Open(QString::fromStdString(file.string()), std::move(outcome));
}

void SystemDesktop::OpenAddress(const std::string& address, Outcome outcome) {
    Open(QString::fromStdString(address), std::move(outcome));
}

void SystemDesktop::Open(const QString& target, Outcome outcome) const {
    const QString program = QStandardPaths::findExecutable(opener_);
    if (program.isEmpty()) {
        outcome(false);
        return;
    }
    // Deleted once the opener ends. An opener still running when the program
    // ends is left running, so the viewer it started keeps the document.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto watch = std::make_shared<OpenerWatch>(std::move(outcome));
    QObject::connect(process, &QProcess::finished, process,
                     [process, watch](int exitCode, QProcess::ExitStatus status) {
                         watch->Report(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, watch](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        watch->Report(false);
        process->deleteLater();
    });
    QTimer::singleShot(patience_, process, [watch] { watch->Report(true); });
    process->start(program, {target});
}

}  // namespace quorvel
