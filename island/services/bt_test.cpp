// The earbuds card rule, step by step with its strict thresholds, the probe's six situations, the route
// watch on the virtual clock and the battery levels of the card.
#include "island/services/bt.h"

#include <gtest/gtest.h>

#include "island/core/main_queue.h"
#include "island/platform/bluetooth_battery_fake.h"
#include "island/platform/output_device_fake.h"
#include "island/platform/sleep_watch_fake.h"
#include "island/services/pods_probe.h"

using namespace ostrel;

namespace {

// Checks the earbuds card at four depths: the bare rule with chosen numbers, the probe's printed
// lines, a started watch that is told stories of switches, sleeps and wakes, and the battery
// levels in the card's data. Each story gets its own clock, fakes and BT, so no remembered card or
// wake passes from one to the next.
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
    // The pairs 24.9 and 25, 59.9 and 60 pin both limits as "less than". In the last row "buds"
    // differs from "Buds" only in case, so it counts as a new output even 1 s after a wake.
    for (const Case& c : cases)
        EXPECT_EQ(BT::shouldShow(c.now, c.bluetooth, c.before, c.beforeSleep, c.sinceWake, c.lastShown),
                  c.card)
            << c.what;
}

TEST(PodsProbe, SixSituationsAllMeetTheirExpectation) {
    // Starts as true, so the check below passes only if the probe clears it.
    bool failed = true;
    std::vector<QString> lines = podsProbeLines(failed);
    EXPECT_FALSE(failed);
    std::vector<QString> expected = {
        "ok   AirPods Pro: card",          "ok   link only, sound stays on speakers: none",
        "ok   same pair after wake: none", "ok   bounced back within a minute: none",
        "ok   wired/USB output: none",     "ok   back after a long while: card",
    };
    EXPECT_EQ(lines, expected);
    // These are the first pair, the same pair after a wake and the return after a long while: in
    // all three the sound moves from the speakers to the same earbuds, so the names alone cannot
    // explain the different results.
    for (int i : {0, 2, 5}) {
        EXPECT_EQ(podsProbeCases()[i].now, "AirPods Pro");
        EXPECT_EQ(podsProbeCases()[i].before, "MacBook Pro Speakers");
    }
}

const OutputRoute speakers{"Speakers", false};
const OutputRoute pods{"Joss's AirPods Pro", true};
const OutputRoute wired{"External Headphones", false};

// One event of a story told to a started watch: the output becomes a device, or sleep or wake.
struct Told {
    // Counted from the start of the story, not from the event before.
    double at;  // seconds after the start
    enum { to, sleep, wake } what;
    OutputRoute route = {};
};

// A card comes 1.5 s after the switch that earned it. A return at 50 s is 48.5 s after the card at
// 1.5, under the 60 s limit, while one at 610 s is far past it. After the wake at 100 s, a return
// at 103 is within 25 s and one at 130 is not. In the mid-settle story the switch at 1 s cancels
// the first wait, so the card comes at 1.2 + 1.5 = 2.7; without that cancel the first timer would
// find the earbuds back at 1.5 and show it too early.
TEST(EarbudsWatch, ShowsACardOnlyForEarbudsThatStay) {
    struct Case {
        const char* what;
        OutputRoute start;
        std::vector<Told> story;
        std::vector<double> cards;  // when each card came
    } cases[] = {
        {"to the earbuds", speakers, {{0, Told::to, pods}}, {1.5}},
        {"and back 0.8 s later", speakers, {{0, Told::to, pods}, {0.8, Told::to, speakers}}, {}},
        {"back within a minute of a card",
         speakers,
         {{0, Told::to, pods}, {10, Told::to, speakers}, {50, Told::to, pods}},
         {1.5}},
        {"back after ten minutes",
         speakers,
         {{0, Told::to, pods}, {10, Told::to, speakers}, {610, Told::to, pods}},
         {1.5, 611.5}},
        {"on them at sleep, back 3 s after the wake",
         pods,
         {{0, Told::sleep}, {100, Told::wake}, {101, Told::to, speakers}, {103, Told::to, pods}},
         {}},
        {"on them at sleep, back 30 s after the wake",
         pods,
         {{0, Told::sleep}, {100, Told::wake}, {101, Told::to, speakers}, {130, Told::to, pods}},
         {131.5}},
        {"taken away mid-settle, then handed back",
         speakers,
         {{0, Told::to, pods}, {1, Told::to, speakers}, {1.2, Told::to, pods}},
         {2.7}},
        {"a wired output", speakers, {{0, Told::to, wired}}, {}},
        {"a sleep cancels the pending card", speakers, {{0, Told::to, pods}, {1, Told::sleep}}, {}},
    };
    for (const Case& c : cases) {
        // Declared before the BT and so destroyed after it, because the BT takes its clock and its
        // settle timer from the time source.
        ScopedVirtualTime time;
        FakeOutputDevice output;
        FakeSleepWatch sleep;
        // Set before start(), which takes it as the output already in use: a story that begins on
        // the earbuds gets no card for them at 0 s.
        output.route = c.start;
        std::vector<double> shown;
        QStringList names;
        BT bt([&] { return output.current(); },
              [&](const QString& name) {
                  shown.push_back(time.wallTime() - VirtualTime::startWall);
                  names << name;
              });
        bt.start(output, sleep);
        double now = 0;
        for (const Told& t : c.story) {
            time.advance(t.at - now);
            now = t.at;
            if (t.what == Told::to) output.switchTo(t.route);
            if (t.what == Told::sleep) sleep.sleep();
            if (t.what == Told::wake) sleep.wake();
        }
        // Runs every story on to 700 s, past the latest expected card at 611.5, so that a late or
        // extra card is counted too.
        time.advance(700 - now);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(shown.size(), c.cards.size()) << c.what;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i], c.cards[i], 1e-6) << c.what;
            EXPECT_EQ(names[int(i)], pods.name) << c.what;
        }
    }
}

TEST(EarbudsWatch, TheCardCarriesTheDevicesOwnLevelOnly) {
    FakeBluetoothBattery battery;
    // The 0 stands for a device whose level says nothing: info() takes only percents above 0, so
    // single keeps its -1.
    battery.percents = {{"Joss's AirPods Pro", 80}, {"Flat Buds", 0}};
    struct Case {
        const char* what;
        QString name;
        bool running;
        qint64 single;
    } cases[] = {
        {"reports 80", "Joss's AirPods Pro", true, 80},
        {"reports 0", "Flat Buds", true, -1},
        {"no such device", "Other Buds", true, -1},
        {"no Bluetooth service", "Joss's AirPods Pro", false, -1},
    };
    for (const Case& c : cases) {
        // The percents stay in the fake while this is false, so the last row shows that a stopped
        // service alone hides a known level.
        battery.running = c.running;
        const PodsInfo info = BT::info(c.name, battery);
        EXPECT_EQ(info.name, c.name) << c.what;
        EXPECT_EQ(info.single, c.single) << c.what;
        EXPECT_EQ(info.left, -1) << c.what;
        EXPECT_EQ(info.right, -1) << c.what;
        EXPECT_EQ(info.case_, -1) << c.what;
    }
}

}  // namespace
