#include <xcb/shape.h>

#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "island/core/log.h"
#include "island/platform/panel_window.h"
#include "island/platform/x11.h"

namespace {

constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                   Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                   Qt::WindowDoesNotAcceptFocus;

bool compositorRunning() {
    xcb_connection_t* c = x11::connection();
    const char name[] = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    bool running = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return running;
}

class X11PanelWindow : public PanelWindow {
public:
    explicit X11PanelWindow(QWidget* content) : window_(new QWidget(nullptr, kFlags)) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        window_->winId();  // the native window must exist before shapes and stacking
        if (!x11::connection()) {
            log("panel window: no X11 connection; input shapes, stacking and focus are off");
            return;
        }
        hardEdged_ = !compositorRunning();
        if (hardEdged_) log("panel window: no compositor; the window is cut to the island's shape");
        watchStacking();
    }

    ~X11PanelWindow() override { delete window_; }

    void place(const QRect& frame) override { window_->setGeometry(frame); }

    void orderFront() override {
        window_->show();
        raise();
    }

    void setClickThrough(bool through) override {
        xcb_connection_t* c = x11::connection();
        if (!c) {
            window_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
            return;
        }
        if (through)
            xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id(), 0, 0, 0,
                                 nullptr);
        else
            xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id(), 0, 0, XCB_NONE);
        xcb_flush(c);
    }

    void takeKeys() override {
        xcb_connection_t* c = x11::connection();
        if (!c) return;
        auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        if (reply && reply->focus != id()) {
            previousFocus_ = reply->focus;
            hadFocus_ = true;
        }
        std::free(reply);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id(), XCB_CURRENT_TIME);
        xcb_flush(c);
        raise();
    }

    void giveBackKeys() override {
        xcb_connection_t* c = x11::connection();
        if (!c || !hadFocus_) return;
        hadFocus_ = false;
        // The window that had the keyboard may be gone by now; then the keyboard follows the pointer.
        auto cookie = xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, previousFocus_, XCB_CURRENT_TIME);
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            std::free(error);
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
        }
        xcb_flush(c);
    }

    void setDrawnArea(const QRegion& area) override {
        xcb_connection_t* c = x11::connection();
        if (!c || !hardEdged_ || area == drawn_) return;
        drawn_ = area;
        double ratio = window_->devicePixelRatioF();
        std::vector<xcb_rectangle_t> rects;
        for (const QRect& r : area)
            rects.push_back({int16_t(r.x() * ratio), int16_t(r.y() * ratio), uint16_t(r.width() * ratio),
                             uint16_t(r.height() * ratio)});
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id(), 0, 0,
                             uint32_t(rects.size()), rects.data());
        xcb_flush(c);
    }

    unsigned windowId() const override { return x11::connection() ? unsigned(window_->winId()) : 0; }

private:
    xcb_window_t id() const { return xcb_window_t(window_->winId()); }

    void raise() {
        xcb_connection_t* c = x11::connection();
        if (!c) return;
        uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, id(), XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_flush(c);
    }

    // Another top-level window mapped or restacked over ours sends us back on top.
    void watchStacking() {
        xcb_connection_t* c = x11::connection();
        auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, x11::root()), nullptr);
        uint32_t mask = (attrs ? attrs->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        std::free(attrs);
        xcb_change_window_attributes(c, x11::root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        x11::addEventHandler([this](xcb_generic_event_t* e) {
            uint8_t type = e->response_type & 0x7f;
            xcb_window_t other = XCB_NONE;
            if (type == XCB_MAP_NOTIFY) other = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            if (type == XCB_CONFIGURE_NOTIFY) other = reinterpret_cast<xcb_configure_notify_event_t*>(e)->window;
            if (other != XCB_NONE && other != id() && window_->isVisible()) raise();
            return false;
        });
    }

    QWidget* window_;
    bool hardEdged_ = false;
    QRegion drawn_;
    xcb_window_t previousFocus_ = XCB_NONE;
    bool hadFocus_ = false;
};

}  // namespace

std::unique_ptr<PanelWindow> makePanelWindow(QWidget* content) { return std::make_unique<X11PanelWindow>(content); }
