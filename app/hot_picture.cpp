#include "app/hot_picture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "app/version.h"
#include "widgets/geometry.h"

namespace quorvel {
namespace {

// The version tag's place on the picture, in the picture's design units.
constexpr QRectF kVersionTagPlace(120, 6720, 1620, 225);

class VersionTag : public QWidget {
public:
    explicit VersionTag(QWidget* parent) : QWidget(parent), tag_(QStringLiteral(":/quorvel/version_tag.svg")) {
        setObjectName("Image2");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        tag_.render(&painter, rect());
        QFont font = painter.font();
        font.setPixelSize(std::max(7, height() * 2 / 3));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x3b, 0x2a, 0x10));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(VersionText()));
    }

private:
    QSvgRenderer tag_;
};

// The airfield at a size, for a screen of that pixel ratio.
QImage DrawScene(QSize size, qreal pixelRatio) {
    QImage scene(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    scene.setDevicePixelRatio(pixelRatio);
    scene.fill(Qt::transparent);
    QSvgRenderer airfield(QStringLiteral(":/quorvel/airfield.svg"));
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    airfield.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return scene;
}

}  // namespace

QCursor PropellerCursor() {
    QSvgRenderer propeller(QStringLiteral(":/quorvel/propeller.svg"));
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    propeller.render(&painter);
    painter.end();
    return QCursor(pixmap, 16, 16);
}

HotPicture::HotPicture(CommandAvailable available, QWidget* parent)
    : QWidget(parent), pointer_(std::move(available)), versionTag_(new VersionTag(this)) {
    setObjectName("Image1");
    setMouseTracking(true);
    // The size the main window gives the picture; any other is drawn when it comes.
    const QSize designed(TwipsToPixels(static_cast<int>(kPictureWidth), this),
                         TwipsToPixels(static_cast<int>(kPictureHeight), this));
    firstScene_ = std::async(std::launch::async, DrawScene, designed, devicePixelRatioF());
}

void HotPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), SceneAtSize());
}

const QImage& HotPicture::SceneAtSize() {
    if (firstScene_.valid()) scene_ = firstScene_.get();
    if (scene_.deviceIndependentSize() != QSizeF(size()) || scene_.devicePixelRatio() != devicePixelRatioF()) {
        scene_ = DrawScene(size(), devicePixelRatioF());
    }
    return scene_;
}

void HotPicture::resizeEvent(QResizeEvent*) {
    const double sx = width() / kPictureWidth;
    const double sy = height() / kPictureHeight;
    versionTag_->setGeometry(QRectF(kVersionTagPlace.x() * sx, kVersionTagPlace.y() * sy, kVersionTagPlace.width() * sx,
                                    kVersionTagPlace.height() * sy)
                                 .toRect());
}

void HotPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    Show(pointer_.MoveTo(PicturePointAt(at.x(), at.y(), width(), height())), event->globalPosition().toPoint());
}

void HotPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    for (ShellCommand command : pointer_.Click()) {
        unsetCursor();
        emit ZoneClicked(command);
    }
}

void HotPicture::Show(const PointerLook& look, const QPoint& globalPosition) {
    if (look.propeller) {
        // Drawn when first needed, so that it costs the program's start nothing.
        if (!propeller_) propeller_ = PropellerCursor();
        setCursor(*propeller_);
    } else {
        unsetCursor();
    }
    const QString tooltip = QString::fromStdString(look.tooltip);
    if (tooltip == toolTip()) return;
    setToolTip(tooltip);
    if (!QToolTip::isVisible()) return;
    if (tooltip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPosition, tooltip, this);
    }
}

bool HotPicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace quorvel
