#include "widgets/activation.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace quorvel {

ActivationTracker::ActivationTracker(QObject* parent) : QObject(parent) {
    setObjectName("quorvelActivationTracker");
    qApp->installEventFilter(this);
}

ActivationTracker& ActivationTracker::Instance() {
    auto* tracker = qApp->findChild<ActivationTracker*>("quorvelActivationTracker", Qt::FindDirectChildrenOnly);
    return tracker ? *tracker : *new ActivationTracker(qApp);
}

void ActivationTracker::Watch(QWidget& window, std::function<void()> onReturn) {
    std::erase_if(watched_, [](const Watched& entry) { return entry.window.isNull(); });
    watched_.push_back({&window, std::move(onReturn)});
}

namespace {
constexpr const char* kCompanionProperty = "quorvelCompanion";
}  // namespace

void ActivationTracker::MarkAsCompanion(QWidget& window) { window.setProperty(kCompanionProperty, true); }

bool ActivationTracker::IsProgramWindow(const QWidget& widget) {
    if (!widget.isWindow() || widget.objectName().isEmpty()) return false;
    if (widget.property(kCompanionProperty).toBool()) return false;
    if (widget.windowType() == Qt::Popup || widget.windowType() == Qt::ToolTip) return false;
    // A window's own file dialogs are named, so tests find them, but are no program windows either.
    return !qobject_cast<const QMessageBox*>(&widget) && !qobject_cast<const QMenu*>(&widget) &&
           !qobject_cast<const QFileDialog*>(&widget);
}

bool ActivationTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        UserInput(*watched);
        return false;
    }
    if (type != QEvent::WindowActivate && type != QEvent::Hide && type != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsProgramWindow(*widget)) return false;
    if (type == QEvent::WindowActivate) {
        Activated(*widget);
    } else if (type == QEvent::Hide) {
        if (event->spontaneous()) {
            // Minimised, or on another desktop: the user may still come back to it.
            HiddenByUser(*widget);
        } else {
            // Hidden by the program (closed, Exit): showing it again is a return.
            std::erase(awayNotLeft_, widget);
            if (widget == lastActive_) lastActive_ = nullptr;
        }
    } else if (!event->spontaneous()) {
        // Showing a window is coming to it, also where the platform keeps a
        // window active through hide and show and says nothing; once the show
        // has settled, unless its activation came first.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] {
            if (window && window->isVisible()) Activated(*window);
        });
    }
    return false;
}

bool ActivationTracker::IsAway(const QWidget& window) const {
    return std::ranges::any_of(awayNotLeft_, [&window](const QPointer<QWidget>& away) { return away == &window; });
}

void ActivationTracker::HiddenByUser(QWidget& window) {
    const bool working = &window == lastActive_ || (&window == previousActive_ && !inputSinceActivation_);
    if (working && !IsAway(window)) awayNotLeft_.emplace_back(&window);
}

void ActivationTracker::UserInput(QObject& target) {
    auto* widget = qobject_cast<QWidget*>(&target);
    if (!widget) return;
    QWidget* window = widget->window();
    if (!IsProgramWindow(*window)) return;
    inputSinceActivation_ = true;
    // Working in another program window leaves every window that is away.
    std::erase_if(awayNotLeft_, [window](const QPointer<QWidget>& away) { return away.isNull() || away != window; });
}

void ActivationTracker::Activated(QWidget& window) {
    if (&window == lastActive_) return;
    previousActive_ = lastActive_;
    lastActive_ = &window;
    inputSinceActivation_ = false;
    if (IsAway(window)) {
        // Back from a minimise with no work done elsewhere: the user never left it.
        std::erase(awayNotLeft_, &window);
        return;
    }
    for (const Watched& entry : std::vector(watched_)) {
        if (entry.window == &window && entry.onReturn) entry.onReturn();
    }
}

}  // namespace quorvel
