// The power watch: the percent rule, and the charging card on the step from battery to AC.
#include "island/services/power.h"

#include <limits>

#include "island/core/power_state.h"
#include "island/model/model_fixture.h"
#include "island/platform/power_source_fake.h"

using namespace ostrel;

namespace {

// Checks the percent rule on its own, then drives a Power through a fake source and looks at the
// model's percent, the card and the sound. The table covers a maximum of 0 and values whose
// product with 100 does not fit 64 bits. The later tests depend on power::lastAC, a variable
// outside the Power object, so the order of their readings matters.
TEST(PowerLevel, WholePercentsOfTheMaximumKeptToAHundred) {
    const qint64 huge = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 current, maximum, level;
    } cases[] = {
        {4500, 5000, 90}, {1, 0, 100},   {57, 100, 57},   {99, 100, 99}, {4500, 1, 100},
        {-5, 100, 0},     {huge, 100, 100}, {huge / 2, huge, 49},
    };
    for (const Case& c : cases) EXPECT_EQ(Power::level(c.current, c.maximum), c.level) << c.current << " of " << c.maximum;
}

class PowerTest : public ModelTest {
protected:
    void TearDown() override {
        // lastAC outlives each Power; left true, it would keep a later test's first step to AC
        // from showing a card.
        power::lastAC = false;
        ModelTest::TearDown();
    }
    FakePowerSource source;
};

TEST_F(PowerTest, TheCardComesOnlyWhenTheChargerIsPluggedIn) {
    // Already on AC at the start, so start() records that state and no step from battery has
    // happened yet.
    source.reading = PowerReading{57, 100, true};
    Power watch(*m, source);
    watch.start();
    EXPECT_EQ(m->macBattery, 57);
    EXPECT_TRUE(power::lastAC);
    EXPECT_TRUE(watch.hasReading());
    EXPECT_FALSE(m->charging.get()) << "none at start, even on AC";

    source.become(PowerReading{56, 100, false});
    EXPECT_EQ(m->macBattery, 56);
    EXPECT_FALSE(power::lastAC);
    EXPECT_FALSE(m->charging.get()) << "unplugged";

    // The reading before left lastAC false, so this one is a step to AC and shows the card with
    // its level, 56.
    source.become(PowerReading{56, 100, true});
    EXPECT_EQ(m->charging.get(), 56) << "plugged in";
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 0.8"});

    forget();
    // AC follows AC: the percent moves to 60 without a new card.
    source.become(PowerReading{60, 100, true});
    EXPECT_EQ(m->macBattery, 60);
    EXPECT_TRUE(fx.sounds().isEmpty()) << "still on AC";
}

TEST_F(PowerTest, WithoutABatteryThereIsNoReadingAndNoCard) {
    Power watch(*m, source);
    watch.start();
    source.become(std::nullopt);
    // Still the model's own starting value, since neither start() nor changed() writes a percent
    // without a reading.
    EXPECT_EQ(m->macBattery, -1);
    EXPECT_FALSE(watch.hasReading());
    EXPECT_FALSE(m->charging.get());

    // A battery that goes away keeps the last percent.
    source.become(PowerReading{40, 100, false});
    source.become(std::nullopt);
    EXPECT_EQ(m->macBattery, 40);
    // read() updates this flag even when it finds nothing, while the percent in the model is left
    // alone.
    EXPECT_FALSE(watch.hasReading());
}

}  // namespace
