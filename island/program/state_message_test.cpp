// The "state" message: what it writes, the hold by wake generation, the call sounds and the settings.
#include "island/program/state_message.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "island/program/dispatcher.h"
#include "island/program/host_fixture.h"

using namespace ostrel;

namespace {

// The tests send JSON through apply and check what lands in the model, which sounds were recorded
// and which hooks were called. The virtual clock makes times comparable exactly. HostTest clears
// the hooks after each test, so a test may install lambdas that refer to its own local variables.
class StateTest : public HostTest {
protected:
    void state(const char* json) { apply(*m, hostMessage(json)); }
};

TEST_F(StateTest, WritesPhoneMusicCallActivitiesTransferAndPeople) {
    // The values lie outside the plain case on purpose: a battery with a fraction, a negative
    // position, a volume above 100, a stage sent as a string, an action list with a number in it
    // and a transfer share above 1.
    state(R"({"t":"state","fold":{"battery":82.9,"charging":true,"home":true,"net":"5G"},
              "np":{"title":"Song","artist":"A","playing":true,"pos":-4,"dur":200,"vol":150},
              "call":{"state":"active","name":"Mum","since":1000},
              "lives":[{"key":"l1","kind":"ride","progress":0.5,"stage":"2","actions":["Stop",3]}],
              "transfer":{"id":"t1","name":"f.pdf","p":1.4},
              "people":[{"name":"Suvi","app":"Signal"}]})");
    EXPECT_EQ(m->fold->battery, 82);
    EXPECT_TRUE(m->fold->charging);
    // The message names no model, so the fallback is expected.
    EXPECT_EQ(m->fold->model, "Phone");
    EXPECT_EQ(m->fold->net, "5G");
    ASSERT_TRUE(m->np);
    EXPECT_EQ(m->np->source, "fold");
    EXPECT_EQ(m->np->pos, 0);
    EXPECT_EQ(m->np->dur, 200);
    EXPECT_DOUBLE_EQ(m->np->vol, 1.5);
    EXPECT_EQ(m->lastPlayed.get(), now());
    EXPECT_EQ(m->call->state, "active");
    EXPECT_EQ(m->call->name, "Mum");
    ASSERT_EQ(m->lives->size(), 1);
    const LiveInfo& live = m->lives.get()[0];
    EXPECT_EQ(live.kind, "ride");
    EXPECT_EQ(live.progress, 0.5);
    EXPECT_EQ(live.stage, -1);  // a string is no stage
    EXPECT_TRUE(live.actions.isEmpty());
    // A missing number is read as -1, not 0.
    EXPECT_EQ(live.endsAt, -1);
    ASSERT_TRUE(m->transfer);
    EXPECT_EQ(m->transfer->p, 1);
    EXPECT_EQ(m->transfer->kind, "");
    EXPECT_FALSE(m->transfer->toFold);
    ASSERT_EQ(m->people->size(), 1);
    EXPECT_EQ(m->people.get()[0].name, "Suvi");

    // The next picture without them takes them away, but keeps the phone and the people.
    state(R"({"t":"state","np":{"title":"Song","playing":true}})");
    // No volume must stay exactly -1 and not be divided by 100.
    EXPECT_DOUBLE_EQ(m->np->vol, -1);
    state(R"({"t":"state"})");
    EXPECT_FALSE(m->np);
    EXPECT_EQ(m->call->state, "idle");
    EXPECT_TRUE(m->lives->isEmpty());
    // Phone and people keep their values because a missing entry for either is not taken as empty.
    EXPECT_EQ(m->fold->battery, 82);
    EXPECT_EQ(m->people->size(), 1);
}

TEST_F(StateTest, AnOlderGenerationIsHeldButItsPhoneAndSettingsStillApply) {
    m->sleepWake(false);
    m->sleepWake(true);  // generation 2
    forget();
    // Generation 1 is older than the model's 2, so the music, call and transfer here must leave no
    // trace, while the battery, people and sound setting must.
    state(R"({"t":"state","gen":1,"fold":{"battery":40},"np":{"title":"Song","playing":true},
              "call":{"state":"active"},"transfer":{"id":"t"},"people":[{"name":"P"}],"sound":false})");
    EXPECT_TRUE(m->held);
    EXPECT_FALSE(m->np);
    EXPECT_EQ(m->call->state, "idle");
    EXPECT_FALSE(m->transfer);
    EXPECT_EQ(m->fold->battery, 40);
    EXPECT_EQ(m->people->size(), 1);
    EXPECT_FALSE(m->sound);
    // The message reports an active call, but a held message never reaches applyCall, so nothing
    // sounds.
    EXPECT_TRUE(fx.sounds().isEmpty());

    // "held" alone holds too; a message without "gen" is never stale by generation.
    state(R"({"t":"state","held":true,"np":{"title":"Song","playing":true}})");
    EXPECT_FALSE(m->np);
    // The first message after a hold shows its state again, but a changed call makes no sound.
    state(R"({"t":"state","np":{"title":"Song","playing":true},"call":{"state":"active"}})");
    EXPECT_FALSE(m->held);
    EXPECT_TRUE(m->np);
    EXPECT_EQ(m->call->state, "active");
    // The message before was held, so the change from idle to active passes without the
    // "connected" sound.
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(StateTest, CallChangesPlayTheirSounds) {
    struct Step {
        const char* state;
        QStringList sounds;
    } steps[] = {{"dialing", {}},
                 {"active", {"sound connected 0 1"}},
                 {"active", {}},
                 {"idle", {"sound ended 0 1"}},
                 {"ringing", {}},
                 {"idle", {}},
                 {"active", {"sound connected 0 1"}},
                 {"dialing", {}},
                 {"held", {"sound ended 0 1"}}};
    // The model starts with an idle call, which is the state before the first row.
    QString before = "idle";
    for (const Step& s : steps) {
        // The focus is set anew before each step, so that its clearing can be seen; only the step
        // from active to active keeps it.
        m->focus = Island::SatKind::call();
        forget();
        apply(*m, QJsonObject{{"t", "state"}, {"call", QJsonObject{{"state", s.state}}}});
        EXPECT_EQ(fx.sounds(), s.sounds) << s.state;
        EXPECT_EQ(m->call->state, s.state);
        EXPECT_EQ(m->focus.has_value(), before == s.state) << s.state;  // a change clears the focus
        before = s.state;
    }
}

TEST_F(StateTest, TheMacBatteryComesFromTheHostOnlyWithoutABatteryOfItsOwn) {
    // 77 differs from the 64 in the message, so a wrong overwrite would show.
    m->macBattery = 77;
    hostHooks().hasPowerSource = [] { return true; };
    state(R"({"t":"state","mac":64})");
    EXPECT_EQ(m->macBattery.get(), 77);
    // An empty hook counts as no power source, as when no machine has been set up.
    hostHooks().hasPowerSource = nullptr;
    state(R"({"t":"state","mac":64})");
    EXPECT_EQ(m->macBattery.get(), 64);
    // Without the number the earlier 64 is not kept.
    state(R"({"t":"state"})");
    EXPECT_EQ(m->macBattery.get(), -1);
}

TEST_F(StateTest, SettingsTurnOnWhenAbsentAndChangeThePanelOnlyWhenTheyDiffer) {
    int tracks = 0, rescreens = 0;
    hostHooks().panelTrack = [&] { ++tracks; };
    hostHooks().panelRescreen = [&] { ++rescreens; };
    // Both start as off, so the default of on shows as a change.
    m->sound = false;
    m->askShots = false;
    // The pill and the display equal the model's present values here, so neither hook may run.
    state(R"({"t":"state","pill":true,"display":"auto"})");
    EXPECT_TRUE(m->sound);
    EXPECT_TRUE(m->askShots);
    EXPECT_TRUE(m->askSaves);
    EXPECT_EQ(tracks, 0);
    EXPECT_EQ(rescreens, 0);
    // Both values differ now, and each hook must run exactly once.
    state(R"({"t":"state","pill":false,"display":"42"})");
    EXPECT_FALSE(m->showPill);
    EXPECT_EQ(m->display, "42");
    EXPECT_EQ(tracks, 1);
    EXPECT_EQ(rescreens, 1);
    state(R"({"t":"state","pill":"yes","display":7})");  // mistyped: unchanged
    EXPECT_FALSE(m->showPill);
    EXPECT_EQ(m->display, "42");

    macOnly = true;
    // The host asks for both, yet the edition flag wins.
    state(R"({"t":"state","askShots":true,"askSaves":true})");
    EXPECT_FALSE(m->askShots);
    EXPECT_FALSE(m->askSaves);
}

}  // namespace
