// Tests of the running activities, the live activity flash, sleep and wake, and the satellites.
#include "island/model/model_fixture.h"

using namespace ostrel;

using M = Island::Mode;
using K = Island::SatKind;

// Starts every kind of activity at once, so the whole order can be checked in a single list.
TEST_F(ModelTest, RunningActivitiesInTheirOrderAndTheSatellitesBesideTheLead) {
    m->call = callIn("dialing");
    m->transfer = TransferInfo{};
    m->lives = QList<LiveInfo>{liveOf("A"), liveOf("B")};
    m->np = itemOf("fold", "Song", true);
    EXPECT_EQ(m->liveKinds(), (QList<K>{K::call(), K::transfer(), K::live("A"), K::music(), K::live("B")}));
    EXPECT_EQ(m->mode(), M::callCompact);
    // The call is on show and left out; B and the music fall to the limit of two.
    EXPECT_EQ(m->bubbleKinds(), (QList<K>{K::transfer(), K::live("A")}));
    EXPECT_EQ(m->satKind(), K::transfer());
    EXPECT_EQ(m->satKind2(), K::live("A"));
    EXPECT_TRUE(m->satellite2());

    // The focused activity leads while it runs; the former lead moves into a satellite.
    m->focus = K::live("B");
    EXPECT_EQ(m->lead(), K::live("B"));
    EXPECT_EQ(m->mode(), M::live);
    EXPECT_EQ(m->shownKind(), K::live("B"));
    EXPECT_EQ(m->focusedLive()->key, "B");
    // With B on show, the call and the transfer fill both places, so A no longer has a satellite.
    EXPECT_EQ(m->bubbleKinds(), (QList<K>{K::call(), K::transfer()}));
}

// The focus stays set in both cases; lead() and focusedLive() just fall back to the first live
// activity.
TEST_F(ModelTest, FocusOnSomethingThatStoppedLeadsNothing) {
    m->lives = QList<LiveInfo>{liveOf("A")};
    m->focus = K::music();  // no music runs
    EXPECT_EQ(m->lead(), K::live("A"));
    m->focus = K::live("X");  // has ended
    EXPECT_EQ(m->focusedLive()->key, "A");
    EXPECT_EQ(m->lead(), K::live("A"));
}

TEST_F(ModelTest, PausedMusicRunsForThreeHundredSeconds) {
    m->np = itemOf("fold", "Song", false);
    // A paused item alone is not enough; lastPlayed must be recent.
    EXPECT_FALSE(m->musicLive());
    m->lastPlayed = now();
    advance(299);
    EXPECT_TRUE(m->musicLive());
    // Reaches exactly 300 s, where the strict comparison in musicLive() turns false.
    advance(1);
    EXPECT_FALSE(m->musicLive());
}

// Setting lastPlayed starts a timer for the end of the music window. Setting it again at 100 s
// must move that end to 400 s, with no redraw left over from the first timer.
TEST_F(ModelTest, IdleTimerRedrawsOnceTheMusicWindowCloses) {
    m->lastPlayed = now();
    advance(100);
    m->lastPlayed = now();  // replaces the pending timer
    forget();
    advance(300);
    EXPECT_TRUE(updates.isEmpty());
    // A short margin past the 300 s, after which exactly one update must have come.
    advance(1.5);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].animation, closeSpring);
}

// The title is changed as well and must not show up in the signature. The last part says whether
// endsAt is 0, so setting it to 5 turns "true" into "false".
TEST_F(ModelTest, LiveSignatureCountsStageDoneAndEndTime) {
    LiveInfo l = liveOf("a", 2);
    EXPECT_EQ(Island::liveSig(l), "2|false|true");
    l.done = true;
    l.endsAt = 5;
    l.title = "other";
    EXPECT_EQ(Island::liveSig(l), "2|true|false");
}

// The flash of a starts at 0 s and that of b at 3 s. The timer of a would fire at 3.5 s, yet b
// must still flash at 6 s; its own 3.5 s end at 6.5 s, just before the last check at 6.6 s.
TEST_F(ModelTest, ChangedLiveActivityFlashesForThreeAndAHalfSeconds) {
    m->setLives({liveOf("a", 1)}, false);
    EXPECT_FALSE(m->liveFlash) << "the first list never flashes";
    EXPECT_TRUE(fx.sounds().isEmpty());

    m->setLives({liveOf("a", 2)}, false);
    EXPECT_EQ(m->liveFlash.get(), QString("a"));
    EXPECT_EQ(m->mode(), M::liveOpen);
    EXPECT_EQ(m->lives->first().stage, 2);
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 0.5"});

    advance(3);
    m->setLives({liveOf("a", 2), liveOf("b")}, false);  // a new key restarts the flash
    EXPECT_EQ(m->liveFlash.get(), QString("b"));
    advance(3);
    EXPECT_EQ(m->liveFlash.get(), QString("b"));
    advance(0.6);
    EXPECT_FALSE(m->liveFlash);
    EXPECT_EQ(m->mode(), M::live);
}

// The hovered change still updates liveMemory, so sending the same list after the pointer has left
// brings no late flash or sound.
TEST_F(ModelTest, LiveChangeWhileHoveringIsAbsorbed) {
    m->setLives({liveOf("a", 1)}, false);
    m->hover = true;
    m->setLives({liveOf("a", 2)}, false);
    EXPECT_FALSE(m->liveFlash);
    m->hover = false;
    m->setLives({liveOf("a", 2)}, false);
    EXPECT_FALSE(m->liveFlash);
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(ModelTest, HeldListsNeitherFlashNorMoveTheMemory) {
    m->setLives({liveOf("a", 1)}, false);
    m->setLives({liveOf("a", 2)}, true);
    EXPECT_FALSE(m->liveFlash);
    // Still the signature of stage 1, so the next list that is not held is compared with that and
    // not with the held stage 2.
    EXPECT_EQ(m->liveMemory.value("a"), "1|false|true");
}

TEST_F(ModelTest, EveryChangedListIsTakenOverButOnlyMovingChangesAnimate) {
    m->setLives({liveOf("a", 1)}, false);
    forget();
    LiveInfo titled = liveOf("a", 1);
    titled.title = "Arriving";
    // The title is neither in the signature nor in what moves the card, so the list is replaced
    // without a flash or an animation.
    m->setLives({titled}, false);
    EXPECT_EQ(m->lives->first().title, "Arriving");
    kit::flushChanges();
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_TRUE(updates[0].animation.isNone());

    forget();
    titled.endsAt = 1000;
    m->setLives({titled}, false);
    ASSERT_FALSE(updates.isEmpty());
    // Going from no end time to 1000 also changes the signature and starts a flash, but setLives()
    // assigns the list first, so the first update carries the list's own spring.
    EXPECT_EQ(updates[0].animation, defaultSpring);

    forget();
    m->setLives({titled}, false);  // equal list: not assigned again
    kit::flushChanges();
    EXPECT_TRUE(updates.isEmpty());
}

// An empty list that is not held empties the memory too, so a returning activity would count as
// new.
TEST_F(ModelTest, EmptyListEndsTheFlash) {
    m->setLives({liveOf("a", 1)}, false);
    m->setLives({liveOf("a", 2)}, false);
    m->setLives({}, false);
    EXPECT_FALSE(m->liveFlash);
    EXPECT_TRUE(m->liveMemory.isEmpty());
}

// Only the phone's state goes: the Mac's own item and the focus must survive.
TEST_F(ModelTest, SleepAndWakeDropThePhoneStateAndReportTheGeneration) {
    m->setLives({liveOf("a", 1)}, false);
    m->call = callIn("active");
    m->np = itemOf("fold", "Song", true);
    m->macNP = itemOf("mac", "Mine", true);
    m->transfer = TransferInfo{};
    m->focus = K::live("a");

    m->sleepWake(false);
    // Going to sleep raises the generation without sending anything, which is why the wake below
    // reports 2 and not 1.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(m->held);
    EXPECT_EQ(m->call->state, "idle");
    EXPECT_TRUE(m->lives->isEmpty());
    EXPECT_FALSE(m->np);
    EXPECT_FALSE(m->transfer);
    EXPECT_TRUE(m->macNP);
    EXPECT_EQ(m->focus.get(), K::live("a"));

    m->sleepWake(true);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QJsonObject{{"e", "wake"}, {"gen", 2}}));
    // The generation must travel as a JSON number, not as a string.
    EXPECT_TRUE(sent[0]["gen"].isDouble());

    // dropLive() keeps liveMemory, so an unchanged signature is no news after the wake.
    m->setLives({liveOf("a", 1)}, false);  // the same activities come back quietly
    EXPECT_FALSE(m->liveFlash);
}

TEST_F(ModelTest, TappingASatelliteFocusesItAndClosesPanels) {
    m->lives = QList<LiveInfo>{liveOf("a")};
    m->np = itemOf("fold", "Song", true);
    m->liveFlash = QString("a");
    m->searchOpen = true;
    m->hover = true;
    m->pull = 40;
    forget();
    ASSERT_EQ(m->satKind(), K::live("a"));  // search shows no activity, so both are satellites
    m->tapSatellite(m->satKind());
    EXPECT_EQ(m->focus.get(), K::live("a"));
    EXPECT_FALSE(m->liveFlash);
    EXPECT_FALSE(m->searchOpen);
    EXPECT_FALSE(m->hover);
    EXPECT_EQ(m->pull, 0);
    // The sound comes first; the two keyboard calls come from closing the search.
    EXPECT_EQ(fx.calls, (QStringList{"sound tick 0 0.5", "escKey false", "takeKeys false"}));
    EXPECT_EQ(m->mode(), M::live);
    // The live activity is now on show, which leaves the music as the only satellite.
    EXPECT_EQ(m->satKind(), K::music());
    m->tapSatellite(m->satKind());
    EXPECT_EQ(m->mode(), M::music);

    // satKind2() is empty here, and tapping an empty kind clears the focus.
    m->tapSatellite(m->satKind2());  // there is no second one
    EXPECT_FALSE(m->focus.get());
}

// The call is on show, so the transfer is the only bubble: enough for the first satellite, not for
// the second, which goes to -10 - 32 = -42.
TEST_F(ModelTest, SatellitesSlideInAndLingerWhileSlidingOut) {
    m->call = callIn("active");
    m->transfer = TransferInfo{};
    m->tickSatellite();
    EXPECT_EQ(m->satX, 8);
    EXPECT_TRUE(m->satLinger);
    m->tickSatellite2();
    EXPECT_EQ(m->sat2X, -42);
    EXPECT_FALSE(m->sat2Linger);

    m->transfer = std::nullopt;
    m->tickSatellite();
    EXPECT_EQ(m->satX, -42);
    // The satellite is already sent out, but the flag stays for another half second so it can
    // still be drawn.
    EXPECT_TRUE(m->satLinger);
    advance(0.3);
    m->transfer = TransferInfo{};  // back within the half second: the linger is not ended
    m->tickSatellite();
    // Now 0.8 s after the slide out began: the first timer would have fired at 0.5 s had tick()
    // not cancelled it.
    advance(0.5);
    EXPECT_TRUE(m->satLinger);
    m->transfer = std::nullopt;
    m->tickSatellite();
    advance(0.5);
    EXPECT_FALSE(m->satLinger);
}

TEST_F(ModelTest, DelayedStepsDoNothingOnceTheModelIsGone) {
    m->setLives({liveOf("a", 1)}, false);
    m->setLives({liveOf("a", 2)}, false);
    m->showToast("i", "t", "s");
    m->showNote(noteOf("A", "k"));
    // Makes sure steps are really waiting, or the rest would prove nothing.
    EXPECT_GT(time.pending(), 0);
    m.reset();
    advance(10);  // a step that touched the model would fail under the sanitizers
    EXPECT_EQ(time.pending(), 0);
}
