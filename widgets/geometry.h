#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quorvel {

// Window places and sizes are designed in 1/1440 inch: 15 units a pixel at
// 96 dots per inch, scaled with the screen's logical resolution.
inline int TwipsToPixels(int twips, const QWidget* widget) {
    const double dpi = widget ? widget->logicalDpiX() : 96.0;
    return static_cast<int>(std::lround(twips / 15.0 * dpi / 96.0));
}

// Puts a control at its designed place inside its parent (a form or a frame).
// A size of 0 takes the control's own size. A caption never gets clipped:
// labels, buttons, check boxes and options grow to fit their text.
template <typename Control>
Control* PlaceTwips(Control* control, int left, int top, int width = 0, int height = 0) {
    const QSize hint = control->sizeHint();
    int w = width > 0 ? TwipsToPixels(width, control) : hint.width();
    int h = height > 0 ? TwipsToPixels(height, control) : hint.height();
    if (control->inherits("QLabel") || control->inherits("QAbstractButton")) {
        w = std::max(w, hint.width());
        h = std::max(h, hint.height());
    }
    if (control->inherits("QLineEdit") || control->inherits("QComboBox"))
        h = std::max(h, control->minimumSizeHint().height());
    control->setGeometry(TwipsToPixels(left, control), TwipsToPixels(top, control), w, h);
    return control;
}

// Puts a helper window beside the window it helps, right of it where the
// screen has room, else left of it, never over it where either side fits.
inline void PlaceBeside(QWidget& helper, const QWidget& helped) {
    constexpr int kGap = 8;
    const QScreen* screen = helped.screen() ? helped.screen() : QGuiApplication::primaryScreen();
    const QRect frame = helped.frameGeometry();
    // Before its first show a window's frame is not known: reckon with the helped window's.
    const QSize margins = helped.frameGeometry().size() - helped.size();
    const QSize size = helper.size() + margins;
    const QRect room = screen ? screen->availableGeometry() : frame.united(QRect(frame.topRight(), size));
    int left = frame.right() + 1 + kGap;
    if (left + size.width() > room.right() + 1 && frame.left() - kGap - size.width() >= room.left())
        left = frame.left() - kGap - size.width();
    left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int top = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    helper.move(left, top);
}

}  // namespace quorvel
