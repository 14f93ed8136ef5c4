#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "app/navigation.h"
#include "widgets/geometry.h"

namespace quorvel {

// The main window's picture at its designed size on a widget's screen; at
// 96 dpi without one, the size the program carries the airfield at.
inline QSize DesignedPictureSize(const QWidget* on = nullptr) {
    return {TwipsToPixels(static_cast<int>(kPictureWidth), on), TwipsToPixels(static_cast<int>(kPictureHeight), on)};
}

// The airfield as it was drawn when the program was built, at
// DesignedPictureSize(): an image over the program's own read-only data,
// nothing copied. A null image if the program carries none of that size.
QImage BuiltAirfield();

}  // namespace quorvel
