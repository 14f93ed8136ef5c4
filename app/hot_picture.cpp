#include "app/hot_picture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolTip>

#include "app/built_airfield.h"
#include "app/version.h"
#include "widgets/svg_image.h"

namespace quorvel {
namespace {

// The version tag's place on the picture, in the picture's design units.
constexpr QRectF kVersionTagPlace(120, 6720, 1620, 225);

QImage DrawVersionTag(QSize size, qreal pixelRatio) {
    QImage tag = DrawSvg(QStringLiteral(":/quorvel/version_tag.svg"), size, pixelRatio);
    QPainter painter(&tag);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect place(QPoint(0, 0), size);
    QFont font = painter.font();
    font.setPixelSize(std::max(7, size.height() * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x3b, 0x2a, 0x10));
    painter.drawText(place, Qt::AlignCenter, QString::fromStdString(VersionText()));
    return tag;
}

// Where the version tag stands on a picture of a size.
QRect VersionTagPlace(QSize picture) {
    const double sx = picture.width() / kPictureWidth;
    const double sy = picture.height() / kPictureHeight;
    return QRectF(kVersionTagPlace.x() * sx, kVersionTagPlace.y() * sy, kVersionTagPlace.width() * sx,
                  kVersionTagPlace.height() * sy)
        .toRect();
}

class VersionTag : public QWidget {
public:
    // Drawn at the first paint: on a thread of its own, its text would fill
    // Qt's font database while the menu bar waits for it.
    explicit VersionTag(QWidget* parent) : QWidget(parent), tag_(DrawVersionTag) {
        setObjectName("Image2");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), tag_.At(size(), devicePixelRatioF()));
    }

private:
    KeptDrawing tag_;
};

// The airfield at a size, for a screen of that pixel ratio.
QImage DrawScene(QSize size, qreal pixelRatio) {
    return DrawSvg(QStringLiteral(":/quorvel/airfield.svg"), size, pixelRatio);
}

// The airfield for a picture of the size and pixel ratio it is expected to
// get: the one the program carries if it is of that size, else drawn beside
// the window while the window is made.
KeptDrawing SceneFor(QSize expected, qreal pixelRatio) {
    QImage built = BuiltAirfield();
    if (pixelRatio == 1.0 && built.size() == expected) return {DrawScene, std::move(built)};
    return {DrawScene, expected, pixelRatio};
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

KeptDrawing::KeptDrawing(Draw draw, QSize expected, qreal pixelRatio)
    : draw_(draw), first_([draw, expected, pixelRatio] { return draw(expected, pixelRatio); }) {}

KeptDrawing::KeptDrawing(Draw draw, QImage drawn) : draw_(draw), drawn_(std::move(drawn)) {}

const QImage& KeptDrawing::At(QSize size, qreal pixelRatio) {
    if (first_.Pending()) drawn_ = first_.Get();
    if (drawn_.deviceIndependentSize() != QSizeF(size) || drawn_.devicePixelRatio() != pixelRatio) {
        drawn_ = draw_(size, pixelRatio);
    }
    return drawn_;
}

HotPicture::HotPicture(CommandAvailable available, QWidget* parent)
    : QWidget(parent),
      // The size the main window gives the picture; any other is drawn when it comes.
      scene_(SceneFor(DesignedPictureSize(this), devicePixelRatioF())),
      pointer_(std::move(available)),
      versionTag_(new VersionTag(this)) {
    setObjectName("Image1");
    setMouseTracking(true);
}

void HotPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), scene_.At(size(), devicePixelRatioF()));
}

void HotPicture::resizeEvent(QResizeEvent*) { versionTag_->setGeometry(VersionTagPlace(size())); }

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
