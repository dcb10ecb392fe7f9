// The earbuds route watch: a change waits out a settle delay, then the card rule decides.
#include "island/services/bt.h"

#include <QPointer>

#include "island/core/log.h"
#include "island/platform/bluetooth_battery.h"
#include "island/platform/sleep_watch.h"

namespace ostrel {

// Turns output changes into at most one pending card. Each change cancels the pending one,
// shouldShow() judges the new output by the previous name, the last sleep and wake and the last
// card, and after the settle delay cardDue() reads the route again before it calls onShow. start()
// has to come first, since it records the output already in use and connects the listeners.
BT::BT(std::function<OutputRoute()> route, std::function<void(const QString&)> onShow)
    : route(std::move(route)), clock([] { return timeSource().wallTime(); }), onShow(std::move(onShow)) {}

void BT::start(OutputDevice& output, SleepWatch& sleep) {
    lastOutput = route().name;
    QPointer<BT> self(this);
    output.onChange = [self] {
        if (self) self->outputChanged();
    };
    sleep.listen([self](bool goingToSleep) {
        if (!self) return;
        if (goingToSleep)
            self->slept();
        else
            self->woke();
    });
}

void BT::outputChanged() {
    const QString before = lastOutput;
    const OutputRoute now = route();
    lastOutput = now.name;
    // Cancelled before the rule is asked: a switch back to the speakers is refused by the rule,
    // yet it must still drop the card that waits for the earbuds.
    pendingWork.cancel();
    const double at = clock();
    std::optional<double> lastShown;
    if (auto it = shown.find(now.name); it != shown.end()) lastShown = at - it->second;
    if (!shouldShow(now.name, now.bluetooth, before, beforeSleep, at - wokeAt, lastShown)) return;
    QPointer<BT> self(this);
    pendingWork = timeSource().after(settle * scale, [self, name = now.name] {
        if (self) self->cardDue(name);
    });
}

void BT::cardDue(const QString& name) {
    const OutputRoute now = route();
    if (now.name != name || !now.bluetooth) return;
    // Noted only when a card really comes, so earbuds that leave during the settle delay do not
    // start the 60 s pause.
    shown[name] = clock();
    onShow(name);
}

void BT::slept() {
    pendingWork.cancel();
    const OutputRoute now = route();
    // Left empty for other outputs. It then matches nothing, as shouldShow() refuses an empty name
    // before it compares this one.
    beforeSleep = now.bluetooth ? now.name : QString();
}

void BT::woke() {
    wokeAt = clock();
}

PodsInfo BT::info(const QString& name, BluetoothBattery& battery) {
    PodsInfo pods;
    pods.name = name;
    // Left, right and case have no standard on Linux; only a device's single level is known.
    if (std::optional<int> percent = battery.percent(name); percent && *percent > 0) pods.single = *percent;
    return pods;
}


bool BT::shouldShow(const QString& now, bool bluetooth, const QString& before, const QString& beforeSleep,
                    double sinceWake, std::optional<double> lastShown) {
    if (!bluetooth) return false;
    if (now.isEmpty() || now == before) return false;
    // Earbuds that merely come back after a wake are not news.
    if (sinceWake < 25 && now == beforeSleep) return false;
    if (lastShown && *lastShown < 60) return false;
    return true;
}

void BTAuth::start() {
    if (!battery_.present()) logLine(QStringLiteral("bluetooth not allowed: no AirPods card"));
}

}  // namespace ostrel
