// The panel window on X11: override-redirect, ARGB, raised over other windows, focus taken only on request.
#include <QBitmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "island/core/log.h"
#include "island/platform/panel_window.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

// Hosts the content widget in a top-level window that bypasses the window manager, so stacking,
// focus and input shape are requested directly from the X server. The constructor creates the
// native window, decides whether it must be cut to shape, and starts watching other top-level
// windows so as to stay above them. takeKeys and giveBackKeys work as a pair around the remembered
// focus owner. Without an X11 connection those requests are skipped and Qt alone shows the window.
constexpr Qt::WindowFlags kFlags = Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                   Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                   Qt::WindowDoesNotAcceptFocus;

class X11PanelWindow : public PanelWindow {
public:
    explicit X11PanelWindow(QWidget* content) : window_(new QWidget(nullptr, kFlags)), content_(content) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes content a child of window_, so deleting window_ in the destructor
        // deletes content as well.
        layout->addWidget(content);
        window_->winId();  // the native window must exist before shapes and stacking
        if (!x11::connection()) {
            logLine("panel window: no X11 connection; input shapes, stacking and focus are off");
            return;
        }
        // Decided once, here; cutsToPicture reports it and cutTo does nothing while it is false.
        hardEdged_ = !x11::compositorRunning();
        if (hardEdged_) logLine("panel window: no compositor; the window is cut to the island's shape");
        watchStacking();
    }

    ~X11PanelWindow() override { delete window_; }

    void place(const QRect& frame) override { window_->setGeometry(frame); }

    void orderFront() override {
        window_->show();
        raise();
    }

    void setClickThrough(bool through) override {
        if (!x11::connection()) {
            window_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
            return;
        }
        x11::setInputTransparent(id(), through);
    }

    void takeKeys() override {
        xcb_connection_t* c = x11::connection();
        if (!c) return;
        auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        // When this window already has the focus, the earlier owner stays remembered, so a second
        // takeKeys does not end in handing the keyboard back to ourselves.
        if (reply && reply->focus != id()) {
            previousFocus_ = reply->focus;
            hadFocus_ = true;
        }
        std::free(reply);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id(), XCB_CURRENT_TIME);
        xcb_flush(c);
        raise();
        // Qt hands the window's keys to its focus widget, which the content only becomes by a click.
        content_->setFocus(Qt::OtherFocusReason);
    }

    void giveBackKeys() override {
        xcb_connection_t* c = x11::connection();
        if (!c || !hadFocus_) return;
        // Cleared before the hand-back, so another giveBackKeys without a new takeKeys leaves the
        // focus alone.
        hadFocus_ = false;
        // The window that had the keyboard may be gone by now; then the keyboard follows the pointer.
        auto cookie =
            xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, previousFocus_, XCB_CURRENT_TIME);
        // Waits for the server's verdict on the request, so a failed hand-back is known before the
        // fallback is chosen.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            std::free(error);
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                                XCB_CURRENT_TIME);
        }
        xcb_flush(c);
    }

    bool cutsToPicture() const override { return hardEdged_; }

    void cutTo(const QImage& picture) override {
        if (!x11::connection() || !hardEdged_) return;
        // A window shape is one bit per pixel: a pixel is in or out by an alpha threshold, without
        // a dither pattern, so faint edge pixels fall outside the region.
        QRegion area(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
        // An unchanged outline costs no request to the server, however often the picture is
        // redrawn.
        if (area == drawn_) return;
        drawn_ = area;
        x11::setBoundingShape(id(), area, 1);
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
        x11::watchTopLevels([this](xcb_window_t other) {
            // Raising restacks our own window too; leaving out its id keeps one raise from setting
            // off the next.
            if (other != id() && window_->isVisible()) raise();
        });
    }

    QWidget* window_;
    QWidget* content_;
    bool hardEdged_ = false;
    QRegion drawn_;
    xcb_window_t previousFocus_ = XCB_NONE;
    bool hadFocus_ = false;
};

}  // namespace

std::unique_ptr<PanelWindow> makePanelWindow(QWidget* content) {
    return std::make_unique<X11PanelWindow>(content);
}

}  // namespace ostrel
