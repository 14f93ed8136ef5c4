#pragma once

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "app/navigation.h"
#include "core/side_work.h"

namespace quorvel {

// A picture drawn once for a widget's size and kept, so that a repaint only
// copies it.
class KeptDrawing {
public:
    using Draw = QImage (*)(QSize size, qreal pixelRatio);
    // Drawn at the first paint.
    explicit KeptDrawing(Draw draw) : draw_(draw) {}
    // The first drawing, for the size the widget is expected to get, runs on
    // a thread of its own while the window is being made.
    KeptDrawing(Draw draw, QSize expected, qreal pixelRatio);
    // Drawn already, for its size; draw draws any other.
    KeptDrawing(Draw draw, QImage drawn);

    // The drawing at this size, drawn again when the size or the screen changed.
    const QImage& At(QSize size, qreal pixelRatio);

private:
    Draw draw_;
    SideWork<QImage> first_;
    QImage drawn_;
};

// Image1 of the main window: the airfield picture stretched over the window,
// with its hot zones, their tooltips and the propeller pointer, and the
// version tag Image2 in its bottom-left corner.
class HotPicture : public QWidget {
    Q_OBJECT

public:
    HotPicture(CommandAvailable available, QWidget* parent = nullptr);

signals:
    void ZoneClicked(ShellCommand command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Show(const PointerLook& look, const QPoint& globalPosition);

    KeptDrawing scene_;
    PicturePointer pointer_;
    std::optional<QCursor> propeller_;
    QWidget* versionTag_;
};

// The four-bladed propeller pointer, 32 x 32 with its hot spot in the hub.
QCursor PropellerCursor();

}  // namespace quorvel
