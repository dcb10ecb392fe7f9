// Earbuds: the watch of the sound output that shows the earbuds card when the sound moves to Bluetooth
// earbuds and stays there, and the rule that decides it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/platform/output_device.h"

namespace ostrel {

class BluetoothBattery;
class SleepWatch;

// A QObject so that its delayed step and listeners can hold it weakly.
class BT : public QObject {
public:
    // Multiplies the settle delay; 1 unless the route simulator runs.
    static inline double scale = 1;

    // route: the default output now; onShow: what happens when the card is due. The clock is the wall
    // time until replaced.
    BT(std::function<OutputRoute()> route, std::function<void(const QString&)> onShow);

    // Remembers the current output, then follows its changes and the computer's sleep and wake.
    void start(OutputDevice& output, SleepWatch& sleep);
    void outputChanged();
    void slept();
    void woke();

    // The battery levels of the connected device of that name; -1 for each one not reported.
    static PodsInfo info(const QString& name, BluetoothBattery& battery);

    // now, before, beforeSleep: output names; sinceWake: seconds since the last wake;
    // lastShown: seconds since the card was last shown for `now`, none when never.
    static bool shouldShow(const QString& now, bool bluetooth, const QString& before,
                           const QString& beforeSleep, double sinceWake, std::optional<double> lastShown);

    std::map<QString, double> shown;  // when the card was last shown, per output name
    TimerHandle pendingWork;
    QString lastOutput;
    QString beforeSleep;  // the Bluetooth output in use at the last sleep, else empty
    double wokeAt = -std::numeric_limits<double>::infinity();
    std::function<OutputRoute()> route;
    std::function<double()> clock;  // seconds
    double settle = 1.5;
    std::function<void(const QString&)> onShow;

private:
    void cardDue(const QString& name);
};

// Whether the battery levels may be read: Linux asks nobody, so it is whether Bluetooth runs at all.
class BTAuth {
public:
    explicit BTAuth(BluetoothBattery& battery) : battery_(battery) {}
    // Logs when it is not: the card then comes without battery levels.
    void start();

private:
    BluetoothBattery& battery_;
};

}  // namespace ostrel
