// Short-lived content with one timer each: toasts, the HUD, charging, the earbuds card, the transfer
// with its completion, and the send-to-phone prompt.
#include <memory>

#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

void Island::scheduleToastEnd(const ToastInfo& t, double duration) {
    toastTimer.cancel();
    toastTimer = later(*this, duration, [stamp = t.stamp](Island& m) {
        // A toast shown meanwhile by another sender stays.
        if (m.toast && m.toast->stamp == stamp) animate(0.4, 0.86, [&] { m.toast = std::nullopt; });
    });
}

void Island::showToast(const QString& icon, const QString& title, const QString& sub, double duration) {
    const ToastInfo t{icon, title, sub};
    animate(0.42, 0.76, [&] { toast = t; });
    scheduleToastEnd(t, duration);
}

void Island::showHud(const QString& kind, double value, bool muted) {
    const HudInfo h{kind, value, muted};
    // A run of key presses moves the bar with a quicker spring.
    if (hud)
        animate(0.25, 0.8, [&] { hud = h; });
    else
        kit::withAnimation(defaultSpring, [&] { hud = h; });
    hudTimer.cancel();
    hudTimer = later(*this, 1.5,
                     [](Island& m) { kit::withAnimation(defaultSpring, [&] { m.hud = std::nullopt; }); });
}

void Island::showCharge(qint64 percent) {
    kit::withAnimation(defaultSpring, [&] { charging = percent; });
    effects_->playSound(QStringLiteral("ping"), 0, 0.8);
    chargeTimer.cancel();
    chargeTimer = later(
        *this, 2.8, [](Island& m) { kit::withAnimation(defaultSpring, [&] { m.charging = std::nullopt; }); });
}

void Island::showPods(const PodsInfo& info) {
    animate(0.5, 0.72, [&] { pods = info; });
    effects_->playSound(QStringLiteral("ping"), 0, 1.0);
    podsTimer.cancel();
    podsTimer = later(*this, 4, [](Island& m) {
        auto hide = [](Island& m) { kit::withAnimation(defaultSpring, [&] { m.pods = std::nullopt; }); };
        // One extension while the pointer is over the island, whatever it does next.
        if (m.hover)
            m.podsTimer = later(m, 2, hide);
        else
            hide(m);
    });
}

void Island::setTransfer(const std::optional<TransferInfo>& t) {
    if (!t) {
        // A finished transfer is removed by its own timer.
        if (!(transfer && transfer->state == QLatin1String("done"))) transfer = std::nullopt;
        return;
    }
    if (t->state == QLatin1String("done")) {
        if (!transfer || transfer->state == QLatin1String("done")) return;
        transfer = *t;
        const bool bubble = bubbleKinds().contains(SatKind::transfer());
        if (bubble)
            effects_->playSound(t->toFold ? QStringLiteral("ping") : QStringLiteral("file_received"), 0.3,
                                1.0);
        transferDoneTimer.cancel();
        transferDoneTimer = later(*this, bubble ? 1.4 : 0.05, [done = *t, bubble](Island& m) {
            // A transfer that started meanwhile stays.
            if (m.transfer && *m.transfer == done) animate(0.45, 0.84, [&] { m.transfer = std::nullopt; });
            if (bubble) return;
            if (done.toFold)
                m.showToast(QStringLiteral("checkmark"), QStringLiteral("On your phone"), done.name);
            else
                m.showToast(QStringLiteral("checkmark"), QStringLiteral("From your phone"),
                            done.name + QStringLiteral(" \u00B7 in Downloads"));
            m.effects().playSound(done.toFold ? QStringLiteral("ping") : QStringLiteral("file_received"),
                                  done.toFold ? 0.7 : -0.3, 1.0);
        });
        return;
    }
    if (!transfer) {
        focus = std::nullopt;  // so that the new transfer can lead
        if (t->toFold) effects_->playSound(QStringLiteral("file_sent"), 0.6, 1.0);
    }
    animate(0.45, 0.8, [&] { transfer = *t; });
}

void Island::askShot(const QUrl& url, const QString& title, const QString& sub, bool saved, bool force) {
    if (!force && !(saved ? askSaves : askShots)) return;
    effects_->playSound(QStringLiteral("ping"), 0, 0.6);
    askTitle = title;
    askSub = sub;
    animate(0.45, 0.78, [&] { shotAsk = url; });
    shotTimer.cancel();
    auto start = std::make_shared<double>(timeSource().wallTime());
    shotTimer = repeatWhile(*this, 0.25, [start](Island& m) {
        if (!m.shotAsk) return false;
        const double now = timeSource().wallTime();
        if (m.hover) {
            *start = now;
            return true;
        }
        if (now - *start <= 9) return true;
        m.shotTimer.cancel();
        animate(0.35, 0.9, [&] { m.shotAsk = std::nullopt; });
        return false;
    });
}

void Island::dropShot() {
    shotTimer.cancel();
    animate(0.35, 0.9, [&] { shotAsk = std::nullopt; });
}

}  // namespace ostrel
