// The backlight over a temporary backlight folder: which device is the screen's, what reads as no
// backlight, and what is handed to the writer.
#include "island/platform/backlight.h"

#include <gtest/gtest.h>

#include "island/platform/backlight_fake.h"

using namespace ostrel;

namespace {

// Runs Backlight on folders built by FakeBacklightTree, whose writer records each request as
// "device brightness" and stores it in the tree. The first test goes through sets of devices and
// tells by the recorded text which one was chosen. The second keeps to one device and checks the
// level read, the rounding and clamping of levels written, and what happens when the level is not
// a number or nobody takes the writes.
struct Device {
    const char* name;
    const char* type;
    const char* brightness;
    const char* maximum;
};

TEST(Backlight, FirmwareBeforePlatformBeforeRaw) {
    struct Case {
        const char* what;
        std::vector<Device> devices;
        const char* written;  // for a level of 0.5; "" when there is no backlight
    } cases[] = {
        {"all three", {{"a_raw", "raw", "1", "10"}, {"b_platform", "platform", "1", "20"}, {"c_firmware", "firmware", "1", "30"}},
         "c_firmware 15"},
        {"platform and raw", {{"a_raw", "raw", "1", "10"}, {"b_platform", "platform", "1", "20"}}, "b_platform 10"},
        {"two of a type: the first by name", {{"b", "raw", "1", "10"}, {"a", "raw", "1", "40"}}, "a 20"},
        {"an unknown type", {{"led", "keyboard", "1", "10"}}, ""},
        {"a maximum of 0", {{"a", "raw", "0", "0"}}, ""},
        {"a word for a number", {{"a", "firmware", "bright", "10"}, {"b", "raw", "1", "10"}}, "b 5"},
        {"a negative maximum", {{"a", "raw", "1", "-10"}}, ""},
        {"no maximum", {{"a", "raw", "1", ""}}, ""},
        {"no devices", {}, ""},
    };
    for (const Case& c : cases) {
        FakeBacklightTree tree;
        for (const Device& d : c.devices) tree.add(d.name, d.type, d.brightness, d.maximum);
        Backlight backlight(tree.writer(), tree.path());
        // Half the maximum names the device and its range at once: the firmware device's 30 gives
        // 15, the platform one's 20 gives 10.
        backlight.setLevel(0.5);
        EXPECT_EQ(tree.writes.join(","), c.written) << c.what;
        // The fake writer is available by default, so works() must be true exactly when a device
        // was found to write to.
        EXPECT_EQ(backlight.works(), *c.written != 0) << c.what;
    }
}

TEST(Backlight, ReadsTheLevelAndWritesOnlyThroughTheWriter) {
    FakeBacklightTree tree;
    tree.add("intel_backlight", "raw", "120", "480");
    Backlight backlight(tree.writer(), tree.path());
    // 120 / 480 is exact in binary, so comparing for equality holds.
    EXPECT_EQ(backlight.level(), 0.25);
    // The last two levels lie on either side of the rounding step: 0.001 × 480 = 0.48 becomes 0,
    // and 0.0011 × 480 = 0.528 becomes 1.
    for (auto [level, written] : std::vector<std::pair<double, const char*>>{
             {0.3, "intel_backlight 144"}, {1.7, "intel_backlight 480"}, {-1, "intel_backlight 0"},
             {0.001, "intel_backlight 0"}, {0.0011, "intel_backlight 1"}}) {
        tree.writes.clear();
        backlight.setLevel(level);
        EXPECT_EQ(tree.writes.join(","), written) << level;
    }
    tree.writes.clear();
    backlight.setLevel(std::nan(""));
    EXPECT_TRUE(tree.writes.isEmpty());

    tree.writerAvailable = false;
    EXPECT_FALSE(backlight.works()) << "nobody takes the writes";
}

}  // namespace
