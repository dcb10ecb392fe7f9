// The earbuds card rule, step by step with its strict thresholds, and the probe's six situations.
#include "island/services/bt.h"

#include <gtest/gtest.h>

#include "island/services/pods_probe.h"

using namespace ostrel;

namespace {

TEST(EarbudsRule, EachStepDecidesInOrder) {
    struct Case {
        const char* what;
        QString now;
        bool bluetooth;
        QString before, beforeSleep;
        double sinceWake;
        std::optional<double> lastShown;
        bool card;
    } cases[] = {
        {"new earbuds", "Buds", true, "Speakers", "", 100, std::nullopt, true},
        {"not bluetooth", "Buds", false, "Speakers", "", 100, std::nullopt, false},
        {"no name", "", true, "Speakers", "", 100, std::nullopt, false},
        {"same output again", "Buds", true, "Buds", "", 100, std::nullopt, false},
        {"back just after wake", "Buds", true, "Speakers", "Buds", 24.9, std::nullopt, false},
        {"back 25 s after wake", "Buds", true, "Speakers", "Buds", 25, std::nullopt, true},
        {"other earbuds after wake", "Other", true, "Speakers", "Buds", 1, std::nullopt, true},
        {"shown 59.9 s ago", "Buds", true, "Speakers", "", 100, 59.9, false},
        {"shown 60 s ago", "Buds", true, "Speakers", "", 100, 60, true},
        {"names compare exactly", "buds", true, "Buds", "Buds", 1, std::nullopt, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BT::shouldShow(c.now, c.bluetooth, c.before, c.beforeSleep, c.sinceWake, c.lastShown),
                  c.card)
            << c.what;
}

TEST(PodsProbe, SixSituationsAllMeetTheirExpectation) {
    bool failed = true;
    std::vector<QString> lines = podsProbeLines(failed);
    EXPECT_FALSE(failed);
    std::vector<QString> expected = {
        "ok   AirPods Pro: card",          "ok   link only, sound stays on speakers: none",
        "ok   same pair after wake: none", "ok   bounced back within a minute: none",
        "ok   wired/USB output: none",     "ok   back after a long while: card",
    };
    EXPECT_EQ(lines, expected);
    for (int i : {0, 2, 5}) {
        EXPECT_EQ(podsProbeCases()[i].now, "AirPods Pro");
        EXPECT_EQ(podsProbeCases()[i].before, "MacBook Pro Speakers");
    }
}

}  // namespace
