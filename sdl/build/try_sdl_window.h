#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/app_state.h"
#include "sdl/build/try_sdl.h"
#include "sdl/code/sdl_run.h"

class QLabel;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace quorvel {

// The part in the Degree Computer's three views (top: X right, Z up; front:
// X right, Y up; side: Z right, Y up): its axes and a small box at its origin,
// grey at rest and coloured where the code puts it, and the hinge marked.
class ViewsPicture : public QWidget {
public:
    explicit ViewsPicture(QWidget* parent);
    void Show(const SdlRun* run);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawn_ = false;
    Placement placement_;
    std::optional<Vector3> hinge_;
    // Points the code drew, and how many other drawing instructions it stepped over.
    std::vector<Vector3> points_;
    std::size_t steppedOver_ = 0;
};

// Drawn and hidden over the last ticks, one cell a tick.
class TickStrip : public QWidget {
public:
    explicit TickStrip(QWidget* parent);
    void Show(const std::vector<bool>& ticks);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<bool> ticks_;
};

// TrySDL: runs SDL code against variables the user sets with sliders, shows
// "Drawn" or "Hidden", the trace and the part in three views, and advances
// the tick counter as the simulator does. Opened from a build window for its
// build list, or for an SDL file. A companion of that window.
class TrySdlWindow : public QWidget {
    Q_OBJECT

public:
    TrySdlWindow(AppState& state, SdlKind windowKind, QWidget* parent);

    // Runs code (an SDL's bytes) from now on; source says where it came from.
    void Try(std::string code, SdlKind kind, const QString& source);
    // Runs the build list's code (or says why there is none) from now on, and
    // follows the list: FollowBuildList runs it again as the list changes,
    // keeping the variables' values, until an SDL file is opened.
    void TryBuildList(const CodeOrFailure& code, SdlKind kind, const QString& source);
    void FollowBuildList(const CodeOrFailure& code);
    bool FollowsBuildList() const { return followsBuildList_; }

private:
    void CreateControls();
    void FillRows();
    void ValueChanged(VariableName variable, int value);
    void Run();
    void Show(const SdlRun& run);
    void Tick(int count);
    void OpenFile();
    void OpenFileNamed(const QString& path);

    void ShowBuildListCode(const CodeOrFailure& code);

    AppState& state_;
    SdlKind windowKind_;
    bool followsBuildList_ = false;
    QString sourceText_;
    // Where an SDL was last opened: the file dialog starts there.
    std::optional<std::filesystem::path> sdlFolder_;
    SdlKind kind_;
    std::string code_;
    VariableValues values_;
    std::vector<bool> ticks_;

    QLabel* source_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<std::pair<VariableName, std::pair<QSlider*, QSpinBox*>>> controls_;
    QLabel* shown_ = nullptr;
    QPlainTextEdit* trace_ = nullptr;
    QLabel* matrix_ = nullptr;
    ViewsPicture* views_ = nullptr;
    TickStrip* strip_ = nullptr;
    QLabel* blink_ = nullptr;
};

}  // namespace quorvel
