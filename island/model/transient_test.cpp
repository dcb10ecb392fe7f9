// Tests of the transient indications: their timers, replacements, sounds and the transfer completion.
#include "island/model/model_fixture.h"

using namespace ostrel;

using K = Island::SatKind;

namespace {
// The tests call the model's show functions, setTransfer and askShot, step time forward with
// advance and then read the model's fields and the sounds recorded by fx. Time limits are pinned
// by two steps, one that ends just before the limit and one that ends just after it. forget() is
// called where the next expectation should see just the sounds that follow. This helper gives the
// same id, t1, unless told otherwise, so repeated calls describe one transfer moving from state to
// state.
TransferInfo transferOf(const QString& state, bool toFold = true, const QString& id = QStringLiteral("t1")) {
    TransferInfo t;
    t.id = id;
    t.name = "report.pdf";
    t.state = state;
    t.toFold = toFold;
    return t;
}
}  // namespace

TEST_F(ModelTest, EachToastStaysItsFullTimeAndOnlyItsOwnTimerRemovesIt) {
    m->showToast("a", "First", "");
    advance(1);
    m->showToast("b", "Second", "");
    // The first toast is now 3.3 old and its time is over, while the second is 2.3 old and still
    // up. At 2.45 the second is gone too.
    advance(2.3);
    EXPECT_EQ(m->toast->title, "Second");
    advance(0.15);
    EXPECT_FALSE(m->toast);

    // A sender that replaces the toast in place is not cut short by the earlier timer.
    m->showToast("a", "Mine", "", 1);
    // Writing the field directly starts no timer. The timer of 1 started for "Mine" runs out
    // during the next step and has to leave this other toast alone.
    m->toast = ToastInfo{"b", "Theirs", ""};
    advance(2);
    EXPECT_EQ(m->toast->title, "Theirs");
}

TEST_F(ModelTest, HudMovesQuickerWhileShownAndEndsAfterTheLastPress) {
    m->showHud("volume", 0.2, false);
    EXPECT_EQ(updates.last().animation, defaultSpring);
    advance(1);
    m->showHud("volume", 0.3, false);
    // The second press finds the HUD already on screen, which selects the quicker spring; the
    // first one used the default.
    EXPECT_EQ(updates.last().animation, kit::Animation::spring(0.25, 0.8));
    // This is 2.4 after the first press but 1.4 after the second, so the HUD stays only because
    // the second press restarted its time. It ends by 1.55.
    advance(1.4);
    EXPECT_EQ(m->hud->value, 0.3);
    advance(0.15);
    EXPECT_FALSE(m->hud);
}

TEST_F(ModelTest, ChargingShowsForItsTimeWithASound) {
    m->showCharge(64);
    EXPECT_EQ(m->charging.get(), 64);
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 0.8"});
    // The two steps place the end of the charging display between 2.7 and 2.85.
    advance(2.7);
    EXPECT_TRUE(m->charging);
    advance(0.15);
    EXPECT_FALSE(m->charging);
}

TEST_F(ModelTest, EarbudsCardIsExtendedOnceUnderThePointer) {
    m->showPods(PodsInfo{"Buds", 80, 70});
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 1"});
    // The pointer arrives at 3.5, before the ordinary end, which the last part of this test shows
    // to come by 4.1. The card is then still up at 4.1 and at 5.9, and gone at 6.1 although hover
    // is still true.
    advance(3.5);
    m->hover = true;
    advance(0.6);
    EXPECT_TRUE(m->pods);
    advance(1.8);
    EXPECT_TRUE(m->pods);
    advance(0.2);
    EXPECT_FALSE(m->pods) << "one extension whatever the pointer does";

    m->hover = false;
    m->showPods(PodsInfo{"Buds"});
    advance(4.1);
    EXPECT_FALSE(m->pods);
}

TEST_F(ModelTest, TransferStartsLeadsAndFinishesWithAToast) {
    // The focus is set first so that the next check proves that a starting transfer takes the lead
    // away from music.
    m->focus = K::music();
    m->setTransfer(transferOf("sending"));
    EXPECT_FALSE(m->focus.get());
    EXPECT_EQ(fx.sounds(), QStringList{"sound file_sent 0.6 1"});
    m->setTransfer(transferOf("sending"));  // an update: no sound again
    EXPECT_EQ(fx.sounds().size(), 1);
    forget();

    m->setTransfer(transferOf("done"));
    EXPECT_EQ(m->transfer->state, "done");
    EXPECT_TRUE(fx.sounds().isEmpty()) << "shown in the island, not as a bubble";
    m->setTransfer(std::nullopt);  // a state without it does not cut the completion short
    EXPECT_TRUE(m->transfer);
    // The completion is handed to the toast within 0.05, and until then the transfer stays in its
    // done state.
    advance(0.05);
    EXPECT_FALSE(m->transfer);
    EXPECT_EQ(m->toast->title, "On your phone");
    EXPECT_EQ(m->toast->sub, "report.pdf");
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0.7 1"});
    advance(2.4);
    EXPECT_FALSE(m->toast);
}

TEST_F(ModelTest, TransferFromThePhoneNamesDownloads) {
    // With toFold false the start is silent; the sound comes with the completion, and the toast's
    // second line adds where the file went.
    m->setTransfer(transferOf("sending", false));
    EXPECT_TRUE(fx.sounds().isEmpty());
    m->setTransfer(transferOf("done", false));
    advance(0.05);
    EXPECT_EQ(m->toast->title, "From your phone");
    EXPECT_EQ(m->toast->sub, QString("report.pdf \u00B7 in Downloads"));
    EXPECT_EQ(fx.sounds(), QStringList{"sound file_received -0.3 1"});
}

TEST_F(ModelTest, FinishedTransferInABubbleLingersWithoutAToast) {
    m->np = itemOf("fold", "Song", true);
    m->setTransfer(transferOf("sending"));
    // The focus has to be set after the transfer starts, because starting one clears it.
    m->focus = K::music();  // music leads, the transfer is a satellite
    ASSERT_TRUE(m->bubbleKinds().contains(K::transfer()));
    forget();
    m->setTransfer(transferOf("done"));
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0.3 1"});
    // A finished bubble still stands at 1.3 and is gone by 1.5.
    advance(1.3);
    EXPECT_TRUE(m->transfer);
    advance(0.2);
    EXPECT_FALSE(m->transfer);
    EXPECT_FALSE(m->toast);
}

TEST_F(ModelTest, NewTransferRightAfterAFinishedOneIsNotRemovedByItsTimer) {
    m->np = itemOf("fold", "Song", true);
    m->setTransfer(transferOf("sending"));
    m->focus = K::music();
    m->setTransfer(transferOf("done"));
    advance(0.5);
    // The first transfer's lingering would end within the next step, 1.5 after its completion, so
    // the new id must be what keeps t2 in place.
    m->setTransfer(transferOf("sending", true, "t2"));
    advance(1);
    ASSERT_TRUE(m->transfer);
    EXPECT_EQ(m->transfer->id, "t2");
}

TEST_F(ModelTest, DoneForATransferNeverShownIsDropped) {
    m->setTransfer(transferOf("done"));
    EXPECT_FALSE(m->transfer);
    advance(2);
    EXPECT_FALSE(m->toast);
    EXPECT_TRUE(fx.calls.isEmpty());
    m->setTransfer(transferOf("sending"));
    // A transfer that is still sending goes at once when the state no longer has it, unlike a
    // finished one.
    m->setTransfer(std::nullopt);
    EXPECT_FALSE(m->transfer);
}

TEST_F(ModelTest, SendPromptFollowsTheSettingsAndThePointer) {
    const QUrl file("file:///tmp/shot.png");
    m->askShots = false;
    // With the setting off and nothing forced, the request leaves neither a prompt nor a sound.
    m->askShot(file, false, false);
    EXPECT_FALSE(m->shotAsk);
    EXPECT_TRUE(fx.calls.isEmpty());
    m->askShot(file, "Saved?", "Sub", true, false);  // downloads follow their own setting
    EXPECT_EQ(m->shotAsk.get(), file);
    EXPECT_EQ(m->askTitle.get(), "Saved?");
    m->dropShot();
    EXPECT_FALSE(m->shotAsk);
    // Dropping the prompt clears the file but leaves the title as it was.
    EXPECT_EQ(m->askTitle.get(), "Saved?");

    m->askShot(file, false, true);  // forced
    // One sound comes from the prompt with its own title and one from the forced prompt.
    EXPECT_EQ(fx.sounds(), (QStringList{"sound ping 0 0.6", "sound ping 0 0.6"}));
    m->hover = true;
    // The pointer holds the prompt well past its time. After the pointer leaves, the prompt lasts
    // more than 9 and is gone by 9.25.
    advance(20);
    EXPECT_TRUE(m->shotAsk);
    m->hover = false;
    advance(9);
    EXPECT_TRUE(m->shotAsk);
    advance(0.25);
    EXPECT_FALSE(m->shotAsk);
    EXPECT_FALSE(m->shotTimer.active());
}
