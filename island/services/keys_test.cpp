// The media key service on fake levels and the virtual clock: the step grid, the volume, brightness and
// keyboard keys with their HUD and sound, the aim memory, the settle step and which keys it takes.
#include "island/services/keys.h"

#include "island/core/log_fixture.h"
#include "island/model/model_fixture.h"
#include "island/platform/backlight_fake.h"
#include "island/platform/keyboard_light_fake.h"
#include "island/platform/media_keys_fake.h"
#include "island/platform/output_device_fake.h"
#include "island/services/levels.h"

using namespace ostrel;

namespace {

TEST(KeyStep, SnapsOntoTheGridThenStepsOnce) {
    struct Case {
        float x;
        bool up, fine;
        float expected;
    } cases[] = {
        {0.5f, false, false, 0.4375f},   {0.47f, true, false, 0.5625f}, {1, true, false, 1},
        {0.02f, false, false, 0},        {0.03f, true, false, 0.0625f}, {0.4375f, false, true, 0.421875f},
        {0.01f, false, true, 0},         {0.99f, true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys::step(c.x, c.up, c.fine), c.expected) << c.x << (c.up ? " up" : " down") << (c.fine ? " fine" : "");
}

class KeysTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        screen.add("panel", "raw", "50", "100");
        keys = std::make_unique<Keys>(*m, vol, bright, kbd, tap, [this] { return trusted; });
    }
    QString logText() { return log.text(); }
    HudInfo hud() { return m->hud.get().value_or(HudInfo{"none"}); }

    LogFolder log;
    FakeOutputDevice output;
    FakeBacklightTree screen;
    Backlight backlight{screen.writer(), screen.path()};
    FakeKeyboardLight light;
    FakeMediaKeys tap;
    bool trusted = true;
    Vol vol{output};
    Bright bright{backlight};
    KbdBright kbd{light};
    std::unique_ptr<Keys> keys;
};

TEST_F(KeysTest, VolumeKeysStepMuteAndShowTheLevel) {
    struct Case {
        const char* what;
        double volume;
        bool muted, hasMute, settable;
        int code;
        bool fine;
        double volumeAfter;
        bool mutedAfter;
        HudInfo hud;
        bool tap;
    } cases[] = {
        {"down to zero mutes", 0.02, false, true, true, Keys::soundDown, false, 0, true, {"volume", 0, true}, false},
        {"up at full stays full", 1, false, true, true, Keys::soundUp, false, 1, false, {"volume", 1, false}, true},
        {"up while muted", 0.6, true, true, true, Keys::soundUp, false, 0.0625, false, {"volume", 0.0625, false}, true},
        {"fine up while muted", 0.6, true, true, true, Keys::soundUp, true, 0.015625, false, {"volume", 0.015625, false},
         false},
        {"fine down is silent", 0.5, false, true, true, Keys::soundDown, true, 0.484375, false,
         {"volume", 0.484375, false}, false},
        {"mute key unmutes at zero", 0, true, true, true, Keys::mute, false, 0.0625, false, {"volume", 0.0625, false},
         false},
        {"mute key mutes, the HUD keeps the volume", 0.5, false, true, true, Keys::mute, false, 0.5, true,
         {"volume", 0.5, true}, false},
        {"no mute: zero stays audible", 0.02, false, false, true, Keys::soundDown, false, 0, false, {"volume", 0, false},
         true},
        {"fixed output", 0.5, false, true, false, Keys::soundUp, false, 0.5, false, {"fixed", 1, false}, false},
    };
    for (const Case& c : cases) {
        output.level = c.volume;
        output.mute = c.muted;
        output.hasMute = c.hasMute;
        output.canSet = c.settable;
        keys->volAim.reset();
        forget();
        keys->volume(c.code, c.fine);
        EXPECT_EQ(output.level, c.volumeAfter) << c.what;
        EXPECT_EQ(output.muted(), c.mutedAfter) << c.what;
        EXPECT_EQ(hud().kind, c.hud.kind) << c.what;
        EXPECT_EQ(hud().value, c.hud.value) << c.what;
        EXPECT_EQ(hud().muted, c.hud.muted) << c.what;
        EXPECT_EQ(fx.sounds(), c.tap ? QStringList{"sound tap 0 1"} : QStringList{}) << c.what;
    }
}

TEST_F(KeysTest, PressesSoonAfterEachOtherStepFromTheAim) {
    // The output still reports the old level when the next press comes.
    output.level = 0.5;
    keys->volume(Keys::soundDown, false);
    EXPECT_EQ(output.level, 0.4375);
    output.level = 0.5;
    advance(0.5);
    keys->volume(Keys::soundDown, false);
    EXPECT_EQ(output.level, 0.375) << "0.5 s later: from the aim";
    output.level = 0.5;
    advance(1.5);
    keys->volume(Keys::soundDown, false);
    EXPECT_EQ(output.level, 0.4375) << "1.5 s later: from the live level";
}

TEST_F(KeysTest, TheKeyboardToggleRemembersTheLevelItSwitchedOff) {
    light.step = 70;
    keys->keyboard(Keys::kbdToggle, false);
    EXPECT_EQ(light.step, 0);
    EXPECT_EQ(hud().kind, "keyboard");
    keys->keyboard(Keys::kbdToggle, false);
    EXPECT_EQ(light.step, 70) << "at once";
    keys->keyboard(Keys::kbdToggle, false);
    advance(2);
    keys->keyboard(Keys::kbdToggle, false);
    EXPECT_EQ(light.step, 70) << "later";
    keys->keyboard(Keys::kbdUp, false);
    EXPECT_EQ(light.step, 75);

    Keys fresh(*m, vol, bright, kbd, tap, [] { return true; });
    light.step = 0;
    fresh.keyboard(Keys::kbdToggle, false);
    EXPECT_EQ(light.step, 50) << "nothing remembered yet";
}

TEST_F(KeysTest, TheSettleStepCorrectsOnlyABrightnessHudThatIsOff) {
    struct Case {
        const char* what;
        quint32 taken;  // what the screen makes of the aimed 43.75 of 100
        bool volumeShownMeanwhile;
        double hudAfter;
    } cases[] = {
        {"taken exactly", 44, false, 0.4375},
        {"off by 0.0175", 42, false, 0.4375},
        {"off by 0.0375", 40, false, 0.40},
        {"a volume HUD meanwhile", 40, true, 0.5},
    };
    for (const Case& c : cases) {
        screen.add("panel", "raw", "50", "100");
        screen.takes = [&](quint32) { return c.taken; };
        keys->brightAim.reset();
        keys->brightness(false, false);
        EXPECT_EQ(hud().kind, "brightness") << c.what;
        EXPECT_EQ(hud().value, 0.4375) << c.what;
        if (c.volumeShownMeanwhile) m->showHud("volume", 0.5, false);
        advance(0.59);
        EXPECT_EQ(hud().value, c.volumeShownMeanwhile ? 0.5 : 0.4375) << c.what;
        advance(0.02);
        EXPECT_NEAR(hud().value, c.hudAfter, 1e-6) << c.what;
        advance(3);
    }
    EXPECT_EQ(screen.writes.front(), "panel 44") << "round(0.4375 × 100)";
}

TEST_F(KeysTest, TakesTheKeysOfTheLevelsThatWork) {
    using Set = std::set<int>;
    const Set volume{Keys::soundUp, Keys::soundDown, Keys::mute};
    struct Case {
        bool screen, keyboard;
        Set taken;
        const char* line;
    } cases[] = {
        {false, false, volume, "key tap installed (volume settable: true, brightness: false, keyboard: false)"},
        {true, false, {0, 1, 2, 3, 7}, "key tap installed (volume settable: true, brightness: true, keyboard: false)"},
        {false, true, {0, 1, 7, 21, 22, 23}, "key tap installed (volume settable: true, brightness: false, keyboard: true)"},
    };
    for (const Case& c : cases) {
        screen.writerAvailable = c.screen;
        light.steps = c.keyboard ? 3 : 0;
        Keys k(*m, vol, bright, kbd, tap, [] { return true; });
        k.start();
        EXPECT_EQ(tap.taken, c.taken) << c.line;
        EXPECT_TRUE(logText().contains(c.line)) << logText().toStdString();
        // A press reaches its handler through the main queue.
        output.level = 0.5;
        tap.press(Keys::soundDown);
        EXPECT_EQ(output.level, 0.5);
        drainMainQueue();
        EXPECT_EQ(output.level, 0.4375) << c.line;
    }
    EXPECT_EQ(logText().count("accessibility trusted at start: true"), 3);
}

TEST_F(KeysTest, WaitsForTrustAndReportsARefusedTap) {
    trusted = false;
    keys->start();
    advance(8);
    EXPECT_TRUE(tap.taken.empty());
    trusted = true;
    advance(4);
    EXPECT_FALSE(tap.taken.empty());
    EXPECT_TRUE(logText().contains("accessibility trusted at start: false\n")) << logText().toStdString();
    EXPECT_EQ(logText().count("accessibility granted"), 1);
    advance(8);
    EXPECT_EQ(logText().count("key tap installed"), 1) << "the check stops once granted";

    tap.refuse = true;
    tap.taken.clear();
    Keys refused(*m, vol, bright, kbd, tap, [] { return true; });
    refused.start();
    EXPECT_TRUE(tap.taken.empty());
    EXPECT_EQ(logText().count("key tap could not be created"), 1);
}

}  // namespace
