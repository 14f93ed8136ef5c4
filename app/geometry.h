#pragma once

#include <QWidget>
#include <cmath>

namespace quorvel {

// Window places and sizes are designed in 1/1440 inch: 15 units a pixel at
// 96 dots per inch, scaled with the screen's logical resolution.
inline int TwipsToPixels(int twips, const QWidget* widget) {
    const double dpi = widget ? widget->logicalDpiX() : 96.0;
    return static_cast<int>(std::lround(twips / 15.0 * dpi / 96.0));
}

}  // namespace quorvel
