// The three levels over fake layers: what a write may be, and how the keyboard light's steps read.
#include "island/services/levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "island/platform/backlight_fake.h"
#include "island/platform/keyboard_light_fake.h"
#include "island/platform/output_device_fake.h"

using namespace ostrel;

namespace {

TEST(Levels, WritesAreClampedAndNonFiniteOnesRefused) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float written;
        float expected;  // from 0.5
    } cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {nan, 0.5f}, {inf, 0.5f}, {-inf, 0.5f}};
    for (const Case& c : cases) {
        FakeOutputDevice output;
        Vol vol(output);
        vol.set(c.written);
        EXPECT_EQ(vol.get(), c.expected) << "volume " << c.written;

        FakeBacklightTree tree;
        tree.add("b", "raw", "100", "200");
        Backlight backlight(tree.writer(), tree.path());
        Bright bright(backlight);
        bright.set(c.written);
        EXPECT_EQ(bright.get(), c.expected) << "brightness " << c.written;

        FakeKeyboardLight light;
        light.steps = 4;
        light.step = 2;
        KbdBright kbd(light);
        kbd.set(c.written);
        EXPECT_EQ(kbd.get(), c.expected) << "keyboard " << c.written;
    }
}

TEST(Levels, AKeyboardLightNeedsAtLeastOneStep) {
    FakeKeyboardLight light;
    KbdBright kbd(light);
    light.steps = 3;
    light.step = 1;
    EXPECT_TRUE(kbd.works());
    EXPECT_FLOAT_EQ(kbd.get(), 1.0f / 3);
    kbd.set(0.7f);
    EXPECT_EQ(light.step, 2) << "round(0.7 × 3)";
    for (int none : {0, -1}) {
        light.steps = none;
        EXPECT_FALSE(kbd.works());
        EXPECT_EQ(kbd.get(), 0);
        kbd.set(1);
        EXPECT_EQ(light.step, 2) << "nothing is written";
    }
}

}  // namespace
