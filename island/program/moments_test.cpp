// The intro and upgrade timelines on the virtual clock.
#include "island/program/moments.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include "island/core/log_fixture.h"
#include "island/core/message_fixture.h"
#include "island/model/model_fixture.h"
#include "island/program/dispatcher.h"

using namespace ostrel;

namespace {

// The tests send host messages through apply and move the virtual clock to just before and just
// after each step, checking title, sounds and sent events. A temporary folder serves as runtime
// and support folder, so the bridge's pid file and the log belong to one test alone. Each test
// starts from a new fixture, and the folder variables are removed again at its end.
class MomentsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("PELLORAN_SUPPORT", runtime.path().toLocal8Bit());
        // The take-over must never reach a real session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime.filePath("no-bus")).toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("PELLORAN_SUPPORT");
        ModelTest::TearDown();
    }
    // Turns a missing title into visible text, so it can be compared as a string and is not
    // confused with an empty one.
    QString title() const { return m->intro ? *m->intro : QStringLiteral("<none>"); }
    // The folder and its contents are deleted with the fixture object, which happens after
    // TearDown.
    QTemporaryDir runtime;
};

TEST_F(MomentsTest, IntroNamesThePhoneAndWhereItIs) {
    struct Case {
        const char* json;
        bool home;
        QString looking, found;
    } cases[] = {
        {R"({"t":"intro","model":"Fold8"})", true, "Looking for Fold8\u2026", "Fold8 is nearby"},
        {R"({"t":"intro","model":"Fold8"})", false, "Looking for Fold8\u2026",
         "Pelloran works from anywhere"},
        {R"({"t":"intro"})", true, "Looking for your phone\u2026", "your phone is nearby"},
    };
    for (const Case& c : cases) {
        FoldInfo fold;
        fold.home = c.home;
        // The intro message carries only the name; whether the phone is at home is read from the
        // model, so the case sets it there.
        m->fold = fold;
        forget();
        apply(*m, hostMessage(c.json));
        EXPECT_EQ(title(), "Pelloran");
        // The clock stops at 1.59, 1.61, 3.41, 5.56 and 5.66 s, on both sides of the steps at 1.6
        // and 5.6 s and just past the one at 3.4 s.
        advance(1.59);
        EXPECT_EQ(title(), "Pelloran");
        advance(0.02);
        EXPECT_EQ(title(), c.looking);
        advance(1.8);
        EXPECT_EQ(title(), c.found);
        advance(2.15);
        EXPECT_EQ(title(), c.found);
        advance(0.1);
        EXPECT_EQ(title(), "<none>");
        EXPECT_EQ(fx.sounds(), (QStringList{"sound paired 0 1", "sound ping 0.5 1"}));
    }
}

TEST_F(MomentsTest, MacOnlyIntroNamesTheEditionAndTheTop) {
    macOnly = true;
    for (bool notch : {true, false}) {
        m->hasNotch = notch;
        forget();
        // The message names a phone, but this edition's titles do not use it.
        apply(*m, hostMessage(R"({"t":"intro","model":"Fold8"})"));
        EXPECT_EQ(title(), "Tormaly");
        // The stops at 1.81 and 4.21 s lie just past the steps at 1.8 and 4.2 s.
        advance(1.81);
        EXPECT_EQ(title(), notch ? "Your notch, awake" : "Up here, at the top");
        advance(2.4);
        EXPECT_EQ(title(), "<none>");
        EXPECT_EQ(fx.sounds(), (QStringList{"sound paired 0 1", "sound ping 0.5 1"}));
    }
}

TEST_F(MomentsTest, ASecondIntroRunsBesideTheFirst) {
    apply(*m, hostMessage(R"({"t":"intro","model":"A"})"));
    advance(1.0);
    apply(*m, hostMessage(R"({"t":"intro","model":"B"})"));
    // The clock is at 5.61 s, past the first intro's end at 5.6 s. The second began at 1.0 s and
    // would end at 6.6 s, but its title is already gone, because the end step clears whatever
    // title is there.
    advance(4.61);  // the first one's end step
    EXPECT_EQ(title(), "<none>");
    advance(1.0);  // the second one's end step
    EXPECT_EQ(title(), "<none>");
}

TEST_F(MomentsTest, UpgradeWithoutBridgeEndsWithUpgradeDone) {
    apply(*m, hostMessage(R"({"t":"upgraded"})"));
    ASSERT_TRUE(m->upgradeFrom);
    EXPECT_EQ(*m->upgradeFrom, "Tormaly");
    EXPECT_EQ(title(), "Pelloran");
    // 3.79 s is just before the end step at 3.8 s, so nothing may have been sent yet.
    advance(3.79);
    EXPECT_TRUE(sent.isEmpty());
    advance(0.02);
    EXPECT_EQ(sent, (QList<QJsonObject>{QJsonObject{{"e", "upgradeDone"}}}));
    EXPECT_EQ(title(), "<none>");
    EXPECT_TRUE(m->upgradeFrom);
    // At 4.41 s the clock has passed 3.8 + 0.6 s, when the former edition's name is cleared.
    advance(0.6);
    EXPECT_FALSE(m->upgradeFrom);
}

TEST_F(MomentsTest, UpgradeWithALiveBridgeSetsTheTitleWithoutAnimation) {
    // The bridge counts as live through this file, which must exist before the message because
    // applyUpgraded asks at once. The parent's id is used because it names a running process other
    // than the test itself.
    QFile pid(runtime.filePath("pelloran-bridge.pid"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly));
    pid.write(QByteArray::number(qint64(getppid())));
    pid.close();
    forget();
    apply(*m, hostMessage(R"({"t":"upgraded","from":"Lite"})"));
    EXPECT_EQ(*m->upgradeFrom, "Lite");
    EXPECT_EQ(title(), "Pelloran");
    bool jumped = false;
    // One update with animations disabled is enough to show that the title was set without a
    // spring.
    for (const kit::Transaction& t : updates) jumped = jumped || t.disablesAnimations;
    EXPECT_TRUE(jumped);
    // The take-over is sent 0.15 s later (here without a bus, so it only leaves its log line).
    auto logged = [&] { return logText(runtime.path()).contains("take-over is not sent"); };
    // 0.14 and 0.16 s lie on either side of the take-over at 0.15 s.
    advance(0.14);
    EXPECT_FALSE(logged());
    advance(0.02);
    EXPECT_TRUE(logged());
    // 0.16 + 3.65 = 3.81 s, just past the end step: the host is told in the same way with a bridge
    // as without one.
    advance(3.65);
    EXPECT_EQ(sent, (QList<QJsonObject>{QJsonObject{{"e", "upgradeDone"}}}));
}

}  // namespace
