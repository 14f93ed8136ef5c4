#pragma once

#include <QImage>

namespace quorvel {

// The airfield as it was drawn when the program was built, at the size a
// 96 dpi screen gives the main window's picture (PixelsAt96Dpi): an image
// over the program's own read-only data, nothing copied. A null image if the
// program carries none of that size.
QImage BuiltAirfield();

}  // namespace quorvel
