// The canvas on X11: an override-redirect ARGB window kept just under the panel, with no input area.
#include <xcb/shape.h>

#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "island/core/log.h"
#include "island/platform/canvas_window.h"
#include "island/platform/x11.h"

namespace {

constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                   Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                   Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;

// A compositing manager owns the selection of the screen's compositor.
bool composited(xcb_connection_t* c) {
    const char* name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
    bool owned = false;
    if (atom && atom->atom != XCB_NONE) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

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
        xcb_connection_t* c = x11::connection();
        if (!c) {
            log("canvas window: no X11 connection; stacking under the panel is off");
            return;
        }
        hardEdged_ = !composited(c);
        // No input area at all: every click goes to what is below.
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id(), 0, 0,
                             0, nullptr);
        xcb_flush(c);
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
        xcb_connection_t* c = x11::connection();
        if (!c || !hardEdged_) return;
        double ratio = widget_->devicePixelRatioF();
        rects_.clear();
        for (const QRect& r : area)
            rects_.push_back({int16_t(r.x() * ratio), int16_t(r.y() * ratio), uint16_t(r.width() * ratio),
                              uint16_t(r.height() * ratio)});
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id(), 0,
                             0, uint32_t(rects_.size()), rects_.data());
        xcb_flush(c);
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
        xcb_connection_t* c = x11::connection();
        auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, x11::root()), nullptr);
        uint32_t mask = (attrs ? attrs->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        std::free(attrs);
        xcb_change_window_attributes(c, x11::root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        x11::addEventHandler([this, alive = alive_](xcb_generic_event_t* e) {
            if (!*alive) return false;
            uint8_t type = e->response_type & 0x7f;
            xcb_window_t other = XCB_NONE;
            if (type == XCB_MAP_NOTIFY) other = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            if (type == XCB_CONFIGURE_NOTIFY)
                other = reinterpret_cast<xcb_configure_notify_event_t*>(e)->window;
            if (other != XCB_NONE && other != id() && other != below_ && widget_->isVisible()) restack();
            return false;
        });
    }

    CanvasWidget* widget_;
    bool hardEdged_ = false;
    xcb_window_t below_ = 0;
    std::vector<xcb_rectangle_t> rects_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // event handlers outlive the window
};

}  // namespace

std::unique_ptr<CanvasWindow> makeCanvasWindow() {
    return std::make_unique<X11CanvasWindow>();
}
