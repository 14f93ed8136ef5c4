/*
 * Renders an SVG resource onto a transparent image with size times pixelRatio pixels, for example
 * 16x16 at 2.0 giving 32x32, painted in logical coordinates.
 */
#include "widgets/svg_image.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quorvel {

QImage DrawSvg(const QString& resource, QSize size, qreal pixelRatio) {
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

}  // namespace quorvel
