// Screen choice, placement, hover tracking, click-through, dismissal and keyboard focus of the panel.
#include "island/panel/panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cstdlib>

#include "island/core/log.h"
#include "island/core/main_queue.h"
#include "island/core/wire.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/panel/geometry.h"

namespace ostrel {

Panel* Panel::shared = nullptr;

namespace {

// Modes that can appear under a resting pointer; track() parks the hover for them so that they do
// not open by themselves.
bool isAutomaticPopUp(Mode m) {
    return m == Mode::note || m == Mode::toast || m == Mode::charge || m == Mode::pods || m == Mode::liveOpen;
}

// Clicks and Escape inside the island's own window may dismiss before the views see them.
class OwnInputFilter : public QObject {
public:
    explicit OwnInputFilter(Panel& panel, QObject* parent) : QObject(parent), panel_(panel) {}
    // Returning true swallows the event, so the views do not see a click or Escape that dismissed
    // something.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            bool leftOrRight = m->button() == Qt::LeftButton || m->button() == Qt::RightButton;
            return leftOrRight && panel_.ownClick(m->globalPosition());
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            return panel_.ownEscape();
        return false;
    }

private:
    Panel& panel_;
};

double midX(const QRectF& r) {
    return r.x() + r.width() / 2;
}
// Frames here are in bottom-left points, so y plus height is the top edge.
double maxY(const QRectF& r) {
    return r.y() + r.height();
}

}  // namespace

Panel::Panel(Island& model, QSizeF size, Parts parts)
    : model_(model), size_(size), parts_(std::move(parts)) {}

Panel::~Panel() {
    // The ticker's callback holds this, so it must stop before the members go.
    ticker_.cancel();
    if (shared == this) shared = nullptr;
}

bool Panel::pillTest() {
    // Read once per process; a later change of the variable has no effect, and values other than 1
    // count as off.
    static const bool on = [] {
        const char* v = std::getenv("PELLORAN_PILL_TEST");
        return v && QByteArray(v) == "1";
    }();
    return on;
}

// The first screen's frame is the reference for each flip between top-left and bottom-left points.
QRectF Panel::primaryFrame() const {
    return screens_.empty() ? QRectF() : screens_.front().frame;
}

QRectF Panel::screenFrame() const {
    return screen_ ? toBottomLeft(screen_->frame, primaryFrame()) : QRectF();
}

// In the pill test the island moves down by the inset, so that it hangs below the notch.
double Panel::lift() const {
    return pillTest() && screen_ ? screen_->topInset : 0;
}

// The list must not be empty, which build() and rescreen() check first. The chosen display wins,
// then the first screen with an inset, then the first of all; a chosen display that is unplugged
// falls through to the others.
ScreenInfo Panel::pick(const std::vector<ScreenInfo>& list) const {
    if (model_.display != QLatin1String("auto"))
        for (const auto& s : list)
            if (s.id == model_.display) return s;
    for (const auto& s : list)
        if (s.topInset > 0) return s;
    return list.front();
}

void Panel::measure() {
    const ScreenInfo& s = *screen_;
    // A negative area width rules out the notch, and the screen is then treated as one without it.
    if (!pillTest() && s.topInset > 0 && s.leftAreaWidth >= 0 && s.rightAreaWidth >= 0) {
        model_.hasNotch = true;
        model_.notchH = s.topInset;
        // A screen 1512 wide with 663 on either side gives 186; the floor of 120 holds when the
        // areas leave less.
        model_.notchW = std::max(120.0, s.frame.width() - s.leftAreaWidth - s.rightAreaWidth);
        return;
    }
    model_.hasNotch = false;
    model_.notchH = s.barThickness > 0 ? s.barThickness : 24;
    model_.notchW = 180;
}

void Panel::place() {
    QRectF f = screenFrame();
    // Centred and flush with the top: a 760 by 922 window on a 1512 by 982 screen gets x 376 and
    // bottom y 60, which is y 0 from the top.
    QRectF frame(midX(f) - size_.width() / 2, maxY(f) - size_.height() - lift(), size_.width(),
                 size_.height());
    parts_.window->place(toTopLeft(frame, primaryFrame()).toRect());
}

void Panel::build() {
    if (built_) return;
    built_ = true;
    screens_ = parts_.screens->list();
    if (!screens_.empty()) {
        screen_ = pick(screens_);
        measure();
        place();
    } else {
        logLine("panel: no screen; placement and tracking wait for one");
    }
    parts_.window->setClickThrough(true);
    // Records what the window was just told, since track() passes on changes only.
    lastIgnore_ = true;
    parts_.window->orderFront();

    parts_.screens->onChange = [this] { rescreen(); };
    ticker_ = timeSource().every(1.0 / 60, [this] { track(); });
    if (parts_.rawInput) {
        parts_.rawInput->onOutsideClick = [this] {
            if (model_.dismissable()) model_.dismissAll();
        };
        // The posted block may run after the model is gone, so it holds a guarded pointer and
        // checks it.
        QPointer<Island> model(&model_);
        parts_.rawInput->onOutsideEscape = [this, model] {
            if (!model_.dismissable()) return;
            post([model] {
                if (model) model->dismissAll();
            });
        };
    }
}

void Panel::rescreen() {
    if (!built_) return;
    screens_ = parts_.screens->list();
    if (screens_.empty()) {
        // With no screen, track() and ownClick() return early until a later change brings one.
        screen_.reset();
        return;
    }
    screen_ = pick(screens_);
    measure();
    place();
    track();

    QJsonArray list;
    for (const auto& s : screens_)
        list.append(QJsonObject{{"id", s.id}, {"name", s.name}, {"notch", s.topInset > 0}});
    Wire::send(QJsonObject{{"e", "screens"}, {"list", list}, {"on", screen_->id}});
}

QRectF Panel::zone(bool bubbles) const {
    Mode mode = model_.mode();
    return zoneFor(mode, model_.size(mode), bubbles ? model_.bubbleKinds().size() : 0);
}

QRectF Panel::zoneFor(Mode mode, QSizeF s, qsizetype bubbleCount) const {
    QRectF f = screenFrame();
    double top = maxY(f) - lift();
    QRectF r;
    if (mode != Mode::idle) {
        // The margin grows from 4 to 14 once the island is open, so a pointer at the edge does not
        // flip it open and shut.
        double m = model_.hover ? 14 : 4;
        r = QRectF(midX(f) - s.width() / 2 - 8 - m, top - s.height() - m, s.width() + 16 + 2 * m,
                   s.height() + m);
        // The first bubble widens the zone to the right, the second to the left. With a notch 32
        // high e is 56; for the left side x moves back by e and the width grows by e, so the right
        // edge stays.
        double e = model_.hasNotch ? model_.notchH + 24 : 57;
        if (bubbleCount >= 1) r.setWidth(r.width() + e);
        if (bubbleCount >= 2) {
            r.moveLeft(r.x() - e);
            r.setWidth(r.width() + e);
        }
    } else {
        double w = model_.hasNotch ? model_.notchW + 40 : (model_.showPill ? 133 : 220);
        double h = model_.hasNotch ? model_.notchH + 4 : (model_.showPill ? 43.5 : 8);
        r = QRectF(midX(f) - w / 2, top - h, w, h);
    }
    r.setHeight(r.height() + 24);  // the pointer pushed against the screen's top edge still counts
    return r;
}

void Panel::track() {
    if (!screen_) return;
    // The flip works on rectangles, so the point travels as one of zero size.
    QPointF p = toBottomLeft(QRectF(parts_.pointer(), QSizeF()), primaryFrame()).topLeft();
    Mode mode = model_.mode();
    QSizeF s = model_.size(mode);
    QRectF f = screenFrame();
    double top = maxY(f) - lift();
    QList<Island::SatKind> bubbles = model_.bubbleKinds();

    double bh = model_.hasNotch ? model_.notchH : 33;
    double by = model_.hasNotch ? 0 : 6.5;
    // Distance from the island's middle to a bubble's: half the island, the gap and half the
    // bubble. For a 300 wide island and a notch 32 high that is 150 + 16 + 16 = 182.
    double off = s.width() / 2 + (model_.hasNotch ? 16 : 5.5) + bh / 2;
    auto satRect = [&](double centre) {
        // Reaches from 4 points under the bubble to 24 above the top edge, the same allowance as
        // in zoneFor.
        return QRectF(centre - bh / 2 - 3, top - by - bh - 4, bh + 6, bh + by + 28);
    };
    int sat = 0;
    if (!bubbles.isEmpty() && satRect(midX(f) + off).contains(p))
        sat = 1;
    else if (bubbles.size() >= 2 && satRect(midX(f) - off).contains(p))
        sat = -1;
    // This runs 60 times a second, so the model is written only on a change.
    if (model_.satHover != sat) model_.satHover = sat;

    bool near, over, through;
    if (model_.pinHover) {
        near = over = true;
        through = false;
    } else if (sat != 0) {
        // A bubble keeps an open island open and takes clicks, but with over false it does not
        // open a closed one.
        near = true;
        over = through = false;
    } else {
        // The pass's own mode, size and satellites: the model is read once per pass.
        over = zoneFor(mode, s, 0).contains(p);
        near = zoneFor(mode, s, bubbles.size()).contains(p);
        // Away from the island clicks pass to the windows below, except during a drag, when the
        // window has to keep receiving it.
        through = near ? false : !model_.dragOver;
    }
    if (lastIgnore_ != through) {
        parts_.window->setClickThrough(through);
        lastIgnore_ = through;
    }

    double now = timeSource().monotonic();
    if (mode != lastMode_) {
        lastMode_ = mode;
        // A pop-up that appears under the pointer is parked. The hover opens after the pointer has
        // left the zone or gone to the notch, not because it happened to rest there.
        if (!model_.hover && isAutomaticPopUp(mode)) parked_ = near;
    }
    if (parked_) {
        QRectF notch(midX(f) - model_.notchW / 2 - 20, maxY(f) - model_.notchH - 4, model_.notchW + 40,
                     model_.notchH + 28);
        if (!near || notch.contains(p)) parked_ = false;
    }

    if (near) {
        leaveAt_.reset();
        if (model_.hover || parked_ || !over) {
            enterAt_.reset();
            return;
        }
        if (!enterAt_) enterAt_ = now;
        // The first pass inside only notes the time. The ticks are about 0.017 s apart, so the
        // next one already opens the island, while a pointer seen in a single pass does not.
        if (now - *enterAt_ >= 0.012) {
            enterAt_.reset();
            openedAt_ = now;
            trace(QStringLiteral("hover on (mode %1)").arg(modeName(mode)));
            kit::withAnimation(openSpring, [&] { model_.hover = true; });
        }
        return;
    }
    enterAt_.reset();
    if (model_.hover && !model_.typing) {
        if (!leaveAt_) leaveAt_ = now;
        // Closing takes 0.12 s outside and 0.22 s since opening. A pointer that leaves 0.05 s
        // after opening has been away long enough at 0.17 s, but the island waits until 0.22 s.
        if (now - *leaveAt_ >= 0.12 && now - openedAt_ >= 0.22) {
            leaveAt_.reset();
            trace(QStringLiteral("hover off"));
            kit::withAnimation(closeSpring, [&] { model_.hover = false; });
        }
    }
}

bool Panel::ownClick(QPointF globalQt) {
    if (!screen_) return false;
    QPointF p = toBottomLeft(QRectF(globalQt, QSizeF()), primaryFrame()).topLeft();
    // The zone includes the bubbles, so a click on one of them reaches the views and does not
    // dismiss.
    if (model_.dismissable() && !zone(true).contains(p)) {
        model_.dismissAll();
        return true;
    }
    return false;
}

bool Panel::ownEscape() {
    if (!model_.dismissable()) return false;
    model_.dismissAll();
    return true;
}

void Panel::watchOwnInput(QWidget* content) {
    // The content widget is the filter's parent and deletes it; the filter keeps a reference to
    // this panel.
    content->installEventFilter(new OwnInputFilter(*this, content));
}

void Panel::takeKeys(bool on) {
    // Kept even before build(), when there is no more to do yet.
    wantsKeys_ = on;
    if (!built_) return;
    if (on) {
        parts_.window->setClickThrough(false);
        lastIgnore_ = false;
        parts_.window->takeKeys();
        parts_.window->orderFront();
        timeSource().after(0.08, [this] {
            // An empty lastIgnore_ differs from both true and false, so the next pass tells the
            // window its click-through state again, whatever it was last told.
            lastIgnore_.reset();
            track();
        });
        return;
    }
    parts_.window->giveBackKeys();
    parts_.window->orderFront();
    lastIgnore_.reset();
    track();
}

}  // namespace ostrel
