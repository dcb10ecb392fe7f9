// The earbuds route simulator: scripted stories of output changes, sleeps and wakes told to the real
// route watch on a clock 50 times faster than real time, each checked for the cards it should show.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "island/platform/output_device.h"

namespace ostrel {

class BTSim {
public:
    static constexpr double scale = 0.02;

    // A route event: the output becomes a device, or the computer sleeps or wakes.
    struct Ev {
        enum class Kind { to, sleep, wake };
        Kind kind;
        OutputRoute route;  // for `to`
    };
    struct Scenario {
        QString name;
        OutputRoute start;
        std::vector<std::pair<double, Ev>> timeline;  // simulated seconds, in time order
        int expected;                                 // cards
    };

    // The eight stories.
    static std::vector<Scenario> scenarios();
    // Plays them one after another on the time source, the watch's settle delay scaled meanwhile: one
    // line each and the summary go to say, then done gets 0 when every story showed its number of cards,
    // else 1.
    static void play(std::vector<Scenario> list, std::function<void(const QString&)> say,
                     std::function<void(int status)> done);
    // The mode: the stories printed on standard output as they end; the process ends with the status.
    static void run();
};

}  // namespace ostrel
