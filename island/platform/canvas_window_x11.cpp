// The canvas on X11: an override-redirect ARGB window kept just under the panel, with no input area.
#include <QPainter>
#include <QWidget>

#include "island/core/log.h"
#include "island/platform/canvas_window.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                   Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                   Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(CanvasWindow& owner) : QWidget(nullptr, kFlags), owner_(owner) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Qt clears the painted part of a translucent window and clips the painter to it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (owner_.paint) owner_.paint(p);
    }

private:
    CanvasWindow& owner_;
};

class X11CanvasWindow : public CanvasWindow {
public:
    X11CanvasWindow() : widget_(new CanvasWidget(*this)) {
        widget_->winId();  // the native window must exist before its shapes and stacking
        if (!x11::connection()) {
            logLine("canvas window: no X11 connection; stacking under the panel is off");
            return;
        }
        hardEdged_ = !x11::compositorRunning();
        x11::setInputTransparent(id(), true);  // every click goes to what is below
        keepUnderPanel();
    }

    ~X11CanvasWindow() override {
        *alive_ = false;
        delete widget_;
    }

    void open(const QRect& frame, unsigned below) override {
        below_ = below;
        widget_->setGeometry(frame);
        widget_->show();
        restack();
    }

    void close() override { widget_->hide(); }
    void redraw(const QRect& dirty) override { widget_->update(dirty); }

    void flush() override {
        widget_->repaint();
        if (xcb_connection_t* c = x11::connection()) xcb_flush(c);
    }
    bool cutsToDrawnArea() const override { return hardEdged_; }

    void setDrawnArea(const QRegion& area) override {
        if (x11::connection() && hardEdged_) x11::setBoundingShape(id(), area, widget_->devicePixelRatioF());
    }

private:
    xcb_window_t id() const { return xcb_window_t(widget_->winId()); }

    void restack() {
        xcb_connection_t* c = x11::connection();
        if (!c) return;
        if (below_ != 0) {
            uint32_t values[] = {below_, XCB_STACK_MODE_BELOW};
            xcb_configure_window(c, id(), XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        } else {
            uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, id(), XCB_CONFIG_WINDOW_STACK_MODE, &above);
        }
        xcb_flush(c);
    }

    // Another program's window mapped or restacked goes back under us. The panel's own moves are left
    // alone: it re-raises itself on our moves, and answering its moves would never end.
    void keepUnderPanel() {
        x11::watchTopLevels([this, alive = alive_](xcb_window_t other) {
            if (*alive && other != id() && other != below_ && widget_->isVisible()) restack();
        });
    }

    CanvasWidget* widget_;
    bool hardEdged_ = false;
    xcb_window_t below_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // event handlers outlive the window
};

}  // namespace

std::unique_ptr<CanvasWindow> makeCanvasWindow() {
    return std::make_unique<X11CanvasWindow>();
}

}  // namespace ostrel
