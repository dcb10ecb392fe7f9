// The hosting widget: repaints what changed from a reused backing image and converts Qt events.
#include "island/kit/host.h"

#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "island/kit/accessible.h"

namespace kit {

// Joins a stage to a Qt widget in both directions. The constructor gives the stage callbacks for
// repaints, menus, tooltips and outgoing drags, while the event handlers pass Qt's input on to it
// in widget coordinates. Painting goes from the stage into backing_, a device-pixel image kept
// between frames, and from there to the window for the exposed area. syncOrigin keeps the stage's
// global position current, which the stage adds to its own points to place menus and tooltips.
HostWidget::HostWidget(std::function<View()> body, QWidget* parent)
    : QWidget(parent), stage_(std::move(body), QSizeF(unset, unset)) {
    installAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    stage_.onNeedsPaint = [this] { scheduleRepaint(); };
    stage_.showMenu = [this](const std::vector<MenuItem>& items, QPointF global) {
        QMenu menu(this);
        for (const auto& item : items) {
            if (item.separator) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(item.title);
            // The function is copied into the connection, so the choice still works if the tree
            // that holds the item is rebuilt while the menu is open.
            connect(a, &QAction::triggered, &menu, [fn = item.action] {
                if (fn) fn();
            });
        }
        menu.exec(global.toPoint());
    };
    stage_.showTooltip = [this](const QString& text, QPointF global) {
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(global.toPoint(), text, this);
    };
    stage_.startDrag = [this](QMimeData* data, QPointF) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // exec runs its own event loop and the drag takes the mouse release, so the press is ended
        // first; otherwise a button under it would stay pressed.
        stage_.pointerCancel();
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    };
}

void HostWidget::scheduleRepaint() {
    const QRectF d = stage_.takeDirty();
    if (d.isEmpty()) return;
    update(d.toAlignedRect().intersected(rect()));
    // Set along with the repaint, because a change of focus repaints the fields it touches.
    setAttribute(Qt::WA_InputMethodEnabled, stage_.wantsTextInput());
}

void HostWidget::syncOrigin() {
    stage_.setOrigin(mapToGlobal(QPointF(0, 0)));
}

void HostWidget::paintEvent(QPaintEvent* e) {
    const double dpr = devicePixelRatioF();
    // Rounded up so that a fractional scale keeps its last partial pixel: a width of 101 at 1.5 is
    // 151.5, so 152.
    const QSize device(static_cast<int>(std::ceil(width() * dpr)),
                       static_cast<int>(std::ceil(height() * dpr)));
    if (backing_.size() != device) {
        backing_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        backing_.fill(Qt::transparent);
        // A new backing is blank outside the area this event asks for, so the whole widget is
        // queued.
        update();
    }
    const QRect area = e->rect();
    // Grown outward to whole pixels: at 1.5, left 3 and width 5 span 4.5 to 12, which 9 pixels
    // from 4 cover.
    const QRect deviceArea(static_cast<int>(std::floor(area.left() * dpr)),
                           static_cast<int>(std::floor(area.top() * dpr)),
                           static_cast<int>(std::ceil(area.width() * dpr)) + 1,
                           static_cast<int>(std::ceil(area.height() * dpr)) + 1);
    {
        QPainter bp(&backing_);
        bp.setClipRect(deviceArea);
        bp.setCompositionMode(QPainter::CompositionMode_Source);
        // Source mode writes the transparency itself; blended over, a transparent fill would leave
        // the last frame standing.
        bp.fillRect(deviceArea, Qt::transparent);
        bp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        stage_.paint(bp, dpr);
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(area), backing_, QRectF(deviceArea.topLeft(), QSizeF(area.size()) * dpr));
    if (onPainted) onPainted(backing_);
}

void HostWidget::resizeEvent(QResizeEvent*) {
    stage_.setSize(QSizeF(width(), height()));
    syncOrigin();
    update();
}

void HostWidget::moveEvent(QMoveEvent*) {
    syncOrigin();
}

void HostWidget::mousePressEvent(QMouseEvent* e) {
    // A child widget gets no move event when its window moves, so the origin is read afresh before
    // a press uses it.
    syncOrigin();
    stage_.pointerDown(e->position(), e->button());
}

void HostWidget::mouseMoveEvent(QMouseEvent* e) {
    stage_.pointerMove(e->position());
}

void HostWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) stage_.pointerUp(e->position());
}

void HostWidget::leaveEvent(QEvent*) {
    stage_.hoverLeave();
}

void HostWidget::wheelEvent(QWheelEvent* e) {
    // Pixel deltas are taken as they are; an angle of 120 counts as 40 pixels, so 60 gives 20.
    const double dy = !e->pixelDelta().isNull() ? e->pixelDelta().y() : e->angleDelta().y() / 120.0 * 40;
    stage_.wheel(e->position(), dy);
}

void HostWidget::keyPressEvent(QKeyEvent* e) {
    // A key the stage does not take goes to QWidget, which lets it travel on to the parent.
    if (!stage_.key(e->key(), e->modifiers(), e->text())) QWidget::keyPressEvent(e);
}

void HostWidget::inputMethodEvent(QInputMethodEvent* e) {
    stage_.inputMethod(e->commitString(), e->preeditString());
}

QVariant HostWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return stage_.wantsTextInput();
    return QWidget::inputMethodQuery(query);
}

// The dragged files are read only when they are dropped: a source may make its data on demand (a
// file fetched from elsewhere), which a drag that merely passes must not set off.
void HostWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (!e->mimeData()->hasUrls()) return;
    stage_.dragEnter(e->position());
    e->acceptProposedAction();  // taken even off a target, so that the moves onto one follow
}

void HostWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (stage_.dragMove(e->position()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void HostWidget::dragLeaveEvent(QDragLeaveEvent*) {
    stage_.dragLeave();
}

void HostWidget::dropEvent(QDropEvent* e) {
    if (stage_.drop(e->position(), e->mimeData()->urls())) e->acceptProposedAction();
}

}  // namespace kit
