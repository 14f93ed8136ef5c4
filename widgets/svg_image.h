#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorvel {

// An SVG of the program's resources drawn over the whole of a cleared image
// of a size, for a screen of that pixel ratio.
QImage DrawSvg(const QString& resource, QSize size, qreal pixelRatio);

}  // namespace quorvel
