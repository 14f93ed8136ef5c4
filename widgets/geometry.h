#pragma once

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

}  // namespace quorvel
