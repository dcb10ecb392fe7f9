// The levels self-test over fake levels: the report line for a settable and a fixed output, a screen
// and none, and levels written in their shortest single-precision form.
#include "island/demo/levels_check.h"

#include <gtest/gtest.h>

#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/platform/backlight_fake.h"
#include "island/platform/keyboard_light_fake.h"
#include "island/platform/media_keys_fake.h"
#include "island/platform/output_device_fake.h"
#include "island/services/keys.h"
#include "island/services/levels.h"

using namespace ostrel;

namespace {

// Runs the report over fake devices, one table row for each kind of machine, and compares the
// whole JSON line as text. Every row builds its own model, devices and keys, so no level carries
// over. Afterwards the fakes themselves are read, so a report that merely claims to have put the
// levels back would not pass.
TEST(LevelsCheck, ReportsWhatThePressesDidAndPutsTheLevelsBack) {
    struct Case {
        const char* what;
        bool settable;
        // Kept as text because it is both the fake's starting value and the end of the last write
        // expected.
        const char* brightness;  // of 10, "" for no screen
        int keyboardSteps;
        const char* line;
    } cases[] = {
        {"an exact output, a screen at 0.5", true, "5", 0,
         R"({"brightnessAim":0,"brightnessAtZero":0,"brightnessRestored":0.5,"hudAtZero":0,"hudBrightness":0,)"
         R"("hudOneUp":0.0625,"keyboardBacklight":false,"mutedAtZero":true,"mutedOneUp":false,"volumeAtZero":0,)"
         R"("volumeOneUp":0.0625,"volumeRestored":true,"volumeSteps":[7,6,5,4,3,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0]})"},
        {"a fixed output, a screen at 0.8, a keyboard light", false, "8", 3,
         R"({"brightnessAim":0,"brightnessAtZero":0,"brightnessRestored":0.8,"hudBrightness":0,)"
         R"("keyboardBacklight":true,"volume":"fixed on this output"})"},
        {"nothing at all", false, "", 0,
         R"({"brightness":"no built-in screen","keyboardBacklight":false,"volume":"fixed on this output"})"},
    };
    for (const Case& c : cases) {
        // Declared first, so the virtual clock is in place before the model and the keys exist and
        // outlasts them.
        ScopedVirtualTime time;
        Island model;
        model.sound = false;
        FakeOutputDevice output;
        output.canSet = c.settable;
        FakeBacklightTree tree;
        // A level of "8" out of "10" is the 0.8 of the report. With no entry in the tree, the
        // report takes its branch without a screen.
        if (*c.brightness) tree.add("panel", "raw", c.brightness, "10");
        Backlight backlight(tree.writer(), tree.path());
        FakeKeyboardLight light;
        light.steps = c.keyboardSteps;
        FakeMediaKeys tap;
        Vol vol(output);
        Bright bright(backlight);
        KbdBright kbd(light);
        Keys keys(model, vol, bright, kbd, tap, [] { return false; });
        // In the first row 0.5 is 8 sixteenths, so the first press gives 7, the eighth gives 0 and
        // the other twelve stay there.
        EXPECT_EQ(levelsLine(levelsReport(model, keys, vol, bright, kbd)), c.line) << c.what;
        // This holds for a fixed output too, which the report must leave untouched.
        EXPECT_EQ(output.level, 0.5) << c.what;
        EXPECT_FALSE(output.mute) << c.what;
        if (*c.brightness) {
            // The last write must be the starting level, such as "panel 5", and so come after
            // those of the key presses.
            EXPECT_EQ(tree.writes.last(), QString("panel ") + c.brightness) << c.what;
        }
    }
}

}  // namespace
