#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace quorvel {

// Tells a window when the user comes to it from another of the program's
// windows. A window "returns" when it becomes the active program window and
// the program window active before it was a different one, or none: the first
// show counts, and so does a show after the program hid the window. A window
// the user minimised (or left on another desktop) and brings back is no
// return, unless the user worked in another program window meanwhile. Message
// boxes, file dialogs, menus and other applications are not program windows, so a window
// that gets the focus back from its own message box does not return.
// Program windows are the named top-level windows (their objectName is set),
// except companions: a window that serves the window that opened it (Try SDL
// for a build window), so going there and back is no return.
class ActivationTracker : public QObject {
    Q_OBJECT

public:
    // The program's one tracker, made on first use and owned by the application.
    static ActivationTracker& Instance();

    // Runs onReturn each time window returns, for as long as window lives.
    void Watch(QWidget& window, std::function<void()> onReturn);

    static void MarkAsCompanion(QWidget& window);

    // The program window that was active last, if it still exists.
    QWidget* LastActiveWindow() const { return lastActive_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ActivationTracker(QObject* parent);
    static bool IsProgramWindow(const QWidget& widget);
    void Activated(QWidget& window);
    void HiddenByUser(QWidget& window);
    bool IsAway(const QWidget& window) const;
    void UserInput(QObject& target);

    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> onReturn;
    };
    std::vector<Watched> watched_;
    QPointer<QWidget> lastActive_;
    // The program window active before lastActive_, and whether the user
    // worked anywhere since lastActive_ took over: a window manager may hand
    // the focus on before it reports the minimise.
    QPointer<QWidget> previousActive_;
    bool inputSinceActivation_ = false;
    // Windows the user minimised while working in them, not left since.
    std::vector<QPointer<QWidget>> awayNotLeft_;
};

}  // namespace quorvel
