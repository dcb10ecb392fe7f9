// The root island view through the kit: the pill and notch looks, satellites, the pull, and the
// content modifiers.
#include "island/panel/root_view.h"

#include "island/blocks/view_fixture.h"
#include "island/panel/pull_gesture.h"

using namespace ostrel;

namespace {

// The panel size in points, also used as the stage size, so expected positions can be written from
// the panel's centre at x = 380.
constexpr double PW = 760, PH = 840;

class RootTest : public ViewTest {
protected:
    void showIsland() {
        // The builder reads m each time it runs, so a test that replaces the model must call
        // showIsland again.
        show([this] { return IslandView(*m, {PW, PH}).body(); }, QSizeF(PW, PH));
    }
    void pillScreen() { m->hasNotch = false; }
    // A call leads; a transfer and a live activity run beside it.
    void twoActivities() {
        // The active call takes the island itself, which leaves the transfer as the first bubble
        // (right) and the live activity as the second (left). The two ticks start the slide-in by
        // hand, because most callers have no view on the stage yet, and the advance lets it
        // finish.
        CallInfo c;
        c.state = "active";
        m->call = c;
        m->transfer = TransferInfo();
        m->lives = QList<LiveInfo>{liveOf("ride")};
        m->tickSatellite();
        m->tickSatellite2();
        advance(1);
    }
};

TEST_F(RootTest, IdlePillFloatsWithRoundedCorners) {
    pillScreen();
    showIsland();
    // 109 wide, drawn 33 high (39.5 − 6.5), 6.5 under the panel's top, centred.
    expectRect(frameOf("island.pill"), {(PW - 109) / 2, 6.5, 109, 33});
    EXPECT_EQ(probe("island.layer").opacity, 1);

    // The image is taken at scale 2 and the same 2 goes to pixel, so the sample positions stay in
    // points. The three samples tell a rounded black pill from a plain rectangle, which the frame
    // check above cannot do.
    const QImage image = stage->image(2);
    const double left = (PW - 109) / 2;
    EXPECT_GT(pixel(image, {PW / 2, 6.5 + 16.5}, 2).alphaF(), 0.95);  // middle of the pill
    EXPECT_GT(pixel(image, {left + 23, 7}, 2).alphaF(), 0.95);        // the top edge past the corner
    EXPECT_LT(pixel(image, {left + 1, 7.5}, 2).alphaF(), 0.5);        // cut away by the corner
}

TEST_F(RootTest, HiddenPillIsLaidOutButTransparent) {
    pillScreen();
    m->showPill = false;
    showIsland();
    EXPECT_EQ(probe("island.layer").opacity, 0);
    EXPECT_EQ(frameOf("island.layer").height(), 1);  // a height of 0 frames the layer 1 point high

    // Showing it again on the same stage checks that the view reacts to the flag, not just that it
    // reads it when first built.
    m->showPill = true;
    settle();
    EXPECT_EQ(probe("island.layer").opacity, 1);
}

TEST_F(RootTest, NotchedIdleHangsFromTheNotch) {
    showIsland();
    // The body is the notch width plus 8-point shoulders on each side, as high as the notch.
    const double left = (PW - 202) / 2;
    // 202 is the 186-point notch plus two 8-point shoulders, and 32 is the notch's height.
    expectRect(frameOf("island.body"), {left, 0, 202, 32});
    EXPECT_EQ(probe("island.layer").opacity, 1);

    const QImage image = stage->image(2);
    EXPECT_GT(pixel(image, {left + 6, 1}, 2).alphaF(), 0.9);     // the shoulder flares out at the top
    EXPECT_LT(pixel(image, {left + 2, 6}, 2).alphaF(), 0.1);     // and curves in below
    // The straight side starts 8 points in, after the shoulder, so this sample lies half a point
    // inside it.
    EXPECT_GT(pixel(image, {left + 8.5, 16}, 2).alphaF(), 0.9);  // the body's side
    EXPECT_LT(pixel(image, {left + 9, 31.5}, 2).alphaF(), 0.1);  // the 12-point bottom corner
    // 20 points in, the bottom corner has ended and the lower edge is solid again.
    EXPECT_GT(pixel(image, {left + 8 + 12, 31.5}, 2).alphaF(), 0.9);
}

TEST_F(RootTest, TwoSatellitesStandBesideTheIsland) {
    twoActivities();
    ASSERT_EQ(m->mode(), Mode::callCompact);
    showIsland();
    const double w = m->size(Mode::callCompact).width();  // 186 + 190
    ASSERT_EQ(w, 376);
    // Centres: half the island, the 8-point gap, the slide-in x of 8 and half the 32-point disc.
    const QRectF right = frameOf("satellite.right");
    const QRectF left = frameOf("satellite.left");
    // With w = 376 this is 380 + 188 + 8 + 8 + 16 = 600. The left disc mirrors it at 160.
    EXPECT_NEAR(right.center().x(), PW / 2 + w / 2 + 8 + 8 + 16, 0.01);
    EXPECT_NEAR(left.center().x(), PW / 2 - (w / 2 + 8 + 8 + 16), 0.01);
    EXPECT_NEAR(right.center().y(), 16, 0.01);
    EXPECT_EQ(right.size(), QSizeF(32, 32));
    EXPECT_TRUE(probe("satellite.left").hitTestable);

    // A tap on the right one focuses its activity.
    stage->pointerDown(right.center());
    stage->pointerUp(right.center());
    settle();
    // Asserted rather than expected, because the next line reads through the optional.
    ASSERT_TRUE(m->focus.get());
    EXPECT_EQ(m->focus->kind, Island::SatKind::Case::transfer);
}

TEST_F(RootTest, PillSatellitesSitLowerAndCloser) {
    pillScreen();
    twoActivities();
    showIsland();
    const double w = m->size(Mode::callCompact).width();  // 236 without a notch
    const QRectF right = frameOf("satellite.right");
    // The pill look pulls the disc in by 2.5 points and makes it 33 wide: 380 + 118 − 2.5 + 8 +
    // 16.5 = 520. Its centre is at y = 23, the middle of the floating pill.
    EXPECT_NEAR(right.center().x(), PW / 2 + w / 2 - 2.5 + 8 + 16.5, 0.01);
    EXPECT_NEAR(right.center().y(), 6.5 + 16.5, 0.01);
    EXPECT_EQ(right.size(), QSizeF(33, 33));
}

TEST_F(RootTest, OneActivityShowsOnlyTheRightSatellite) {
    CallInfo c;
    c.state = "active";
    m->call = c;
    m->transfer = TransferInfo();
    m->tickSatellite();
    advance(1);
    showIsland();
    EXPECT_TRUE(present("satellite.right"));
    EXPECT_FALSE(present("satellite.left"));

    // While lingering, the left one is drawn but takes no taps.
    m->sat2Linger = true;
    settle();
    ASSERT_TRUE(present("satellite.left"));
    EXPECT_FALSE(probe("satellite.left").hitTestable);
    // Its x is still negative: tucked away, small, blurred and invisible.
    const kit::Probe hidden = probe("satellite.left");
    EXPECT_EQ(hidden.opacity, 0);
    EXPECT_NEAR(hidden.scale, 0.45, 1e-9);
    EXPECT_NEAR(hidden.blur, 4, 1e-9);
}

TEST_F(RootTest, SatellitesTickWhenBubblesComeAndGo) {
    showIsland();
    twoActivities();  // ticks by hand once; now the view must tick on its own
    // Ending both activities leaves the call alone with no bubbles. Nothing ticks by hand after
    // this, so the positions can only fall below 0 if the view on the stage reacts to the change.
    m->transfer = std::nullopt;
    m->lives = QList<LiveInfo>();
    settle();
    advance(1);
    EXPECT_LT(m->satX, 0);
    EXPECT_LT(m->sat2X, 0);
    EXPECT_FALSE(m->satLinger);
}

TEST_F(RootTest, PulledIslandGrowsWithThePull) {
    showIsland();
    // The gesture is given the mode it acts in: idle for this first change, pulling for the later
    // one. A drag of 110 less the 10-point dead zone gives a pull of 100.
    pullChanged(*m, Mode::idle, {0, 110});  // 100 points past the dead zone
    settle();
    ASSERT_EQ(m->mode(), Mode::pulling);
    const double k = 100.0 / 27;
    const double w = 186 + 100.0 / 108 * 100;
    const double h = 32 + (k * 11 + 28);
    // For the pull of 100, w is about 278.6 and h about 100.7. The body is 16 points wider than w
    // because of the two shoulders.
    expectRect(frameOf("island.body"), {(PW - w - 16) / 2, 0, w + 16, h});
    EXPECT_NEAR(frameOf("island.layer").height(), h, 0.01);

    pullChanged(*m, Mode::pulling, {0, 30});
    settle();
    // A drag of 30 leaves a pull of 20. Here the added height carries a factor of 20/24, which the
    // pull of 100 does not have: 32 + 0.833 × 36.15 is about 62.1.
    const double small = 32 + 20.0 / 24 * (20.0 / 27 * 11 + 28);
    EXPECT_NEAR(frameOf("island.body").height(), small, 0.01);
}

TEST_F(RootTest, PullFollowsThePointerOnTheStage) {
    showIsland();
    stage->pointerDown({PW / 2, 10});
    stage->pointerMove({PW / 2, 70});
    stage->pointerMove({PW / 2, 170});
    // Read before the release, since letting go sets the pull back to 0 and opens the notes.
    EXPECT_EQ(m->pull, 150);  // 160 points less the dead zone
    stage->pointerUp({PW / 2, 170});
    settle();
    EXPECT_TRUE(m->notesOpen);
    EXPECT_EQ(m->pull, 0);
    EXPECT_EQ(fx.sounds().count("sound tap 0 1"), 1);
}

TEST_F(RootTest, TheBannerTakesItsOwnDragsAndFitsTheIsland) {
    NoteInfo n;
    n.key = "k";
    n.app = "Messages";
    n.title = "Corner Caf\u00E9";
    // The text is repeated so that it is longer than the closed banner shows, which gives the
    // opened banner something to grow by.
    n.text = QString("Your table for 4 is booked for Friday at 8 pm. ").repeated(8);
    m->showNote(n);
    showIsland();
    settle();  // the cut reaches the model a turn after the layout
    ASSERT_EQ(m->mode(), Mode::note);
    const double closed = m->size(Mode::note).height();
    // The drawn body must match the height the model reports, so the height measured in the view
    // has to have reached the model by now.
    EXPECT_EQ(frameOf("island.body").height(), closed);
    EXPECT_GT(closed, 32 + 80) << "measured from the banner, not the stand-in";
    EXPECT_LT(frameOf("banner.title").top(), closed);

    const QPointF at = frameOf("banner.title").center();
    stage->pointerDown(at);
    advance(0.2);
    stage->pointerMove(at + QPointF(0, 60));
    advance(0.2);
    stage->pointerMove(at + QPointF(0, 60));
    EXPECT_EQ(m->pull, 0) << "the frame's pull leaves the banner alone";
    // The banner is already open while the pointer is still down, so the drag opens it and not the
    // release.
    EXPECT_TRUE(m->noteOpen);
    advance(0.2);
    stage->pointerUp(at + QPointF(0, 60));
    settle();
    EXPECT_TRUE(m->noteOpen);
    EXPECT_GT(frameOf("island.body").height(), closed + 40) << "settles at the opened banner's height";
    EXPECT_TRUE(fx.sounds().contains("sound open 0 0.6"));
}

TEST_F(RootTest, ATapOnThePillsContentReachesIt) {
    pillScreen();
    NoteInfo n;
    n.key = "k";
    n.app = "Messages";
    n.title = "Quill";
    n.text = "hi there";
    m->showNote(n);
    showIsland();
    const QRectF title = frameOf("banner.title");
    const QPointF beside(PW / 2 + 100, title.center().y());  // in the banner's row, right of the title
    stage->pointerDown(beside);
    stage->pointerUp(beside);
    // Comparing the whole list also proves that the tap sent exactly one message.
    EXPECT_EQ(sent, QList<QJsonObject>{(QJsonObject{{"e", "openNote"}, {"key", "k"}})});
}

TEST_F(RootTest, IndicatorsStandAtTheBottomOfTheIsland) {
    m->pull = 150;
    showIsland();
    EXPECT_TRUE(present("Notifications")) << "the rail is the pulled island's content";
    // The second half swaps the island's own pull for an open notes list with a separate pull of
    // 100, which brings up the tail with its search mark.
    m->pull = 0;
    m->notesOpen = true;
    m->notesPull = 100;
    settle();
    const QRectF body = frameOf("island.body");
    EXPECT_NEAR(frameOf("tail").bottom(), body.bottom(), 1e-9);
    EXPECT_NEAR(frameOf("tail.search").center().x(), body.center().x(), 1e-9);
    // The tail lies over the bottom of the island, so it must not take the pointer from what is
    // beneath it.
    EXPECT_FALSE(probe("tail").hitTestable);
}

TEST_F(RootTest, FramesFollowThePullWithTheInteractiveSpring) {
    showIsland();
    pullChanged(*m, Mode::idle, {0, 110});
    // Only the change is applied here. Settling would run the spring to its end, and the early
    // sample would then equal the late one.
    kit::flushChanges();
    advance(0.05);
    const double early = frameOf("island.body").height();
    advance(2);
    const double late = frameOf("island.body").height();
    EXPECT_GT(early, 32);
    EXPECT_LT(early, late);
}

TEST_F(RootTest, SearchContentRisesAndFadesWhilePushedUp) {
    m->openSearch();
    showIsland();
    EXPECT_EQ(probe("island.content").opacity, 1);
    struct Case {
        double lift, opacity;
    };
    // The three cases fit a straight fade over 100 points, 1 − (lift − 110) / 100, so 160 gives
    // 0.5.
    for (Case c : {Case{110, 1}, Case{160, 0.5}, Case{210, 0}}) {
        m->searchLift = c.lift;
        settle();
        EXPECT_NEAR(probe("island.content").opacity, c.opacity, 1e-9) << c.lift;
        EXPECT_GT(frameOf("island.body").height(), 0);
        // Even at opacity 0 the button is still present: the content is faded, not removed.
        EXPECT_TRUE(present("back.to.notes"));
    }
}

TEST_F(RootTest, HideLiftFadesTheContent) {
    m->hover = true;
    showIsland();
    ASSERT_EQ(m->mode(), Mode::glance);
    // Hovering opens the glance, and a lift of 65 leaves its content at half opacity.
    m->hideLift = 65;
    settle();
    EXPECT_NEAR(probe("island.content").opacity, 0.5, 1e-9);
}

TEST_F(RootTest, ModeChangeReplacesTheContent) {
    showIsland();
    m->hover = true;
    kit::flushChanges();
    // A sample 10 ms after the change catches the new content partway in. Settling first would
    // show only the finished state.
    advance(0.01);
    // The glance content comes in displaced while the idle content leaves.
    const kit::Probe coming = probe("island.content");
    EXPECT_LT(coming.opacity, 1);
    settle();
    EXPECT_EQ(probe("island.content").opacity, 1);
}

TEST_F(RootTest, ActivityModesShowTheirFaces) {
    struct Case {
        Mode mode;
        std::function<void(Island&)> set;
        const char* tag;
    };
    const Case cases[] = {
        {Mode::ringing, [](Island& i) { i.call = callIn("ringing"); }, "ringing.title"},
        {Mode::callCompact, [](Island& i) { i.call = callIn("active"); }, "call.clock"},
        {Mode::callOpen,
         [](Island& i) {
             i.call = callIn("active");
             // The same active call as in the compact case; hovering alone turns it into the open
             // one.
             i.hover = true;
         },
         "call.title"},
        {Mode::hud, [](Island& i) { i.showHud("volume", 0.5, false); }, "hud.icon"},
        {Mode::charge, [](Island& i) { i.charging = 50; }, "charge.level"},
        {Mode::pods, [](Island& i) { i.pods = PodsInfo{.name = "AirPods"}; }, "pods.name"},
        {Mode::glance, [](Island& i) { i.hover = true; }, "glance.hint"},
        {Mode::toast, [](Island& i) { i.showToast("checkmark", "Done", ""); }, "toast.title"},
        {Mode::transfer, [](Island& i) { i.transfer = TransferInfo(); }, "transfer.percent"},
    };
    for (const Case& c : cases) {
        // The stage goes before the model, because the views on it hold a reference to that model.
        // A fresh Island for each case also keeps state set by an earlier row from deciding the
        // mode.
        stage.reset();
        m = std::make_unique<Island>();
        // The new model has to be given the recording effects again, as they were set on the one
        // just replaced.
        m->useEffects(&fx);
        c.set(*m);
        ASSERT_EQ(m->mode(), c.mode) << c.tag;
        showIsland();
        EXPECT_TRUE(present(c.tag)) << c.tag;
        // Being present is not enough: the face must also lie wholly within the drawn island.
        EXPECT_TRUE(frameOf("island.body").contains(frameOf(c.tag))) << c.tag;
    }
}

TEST_F(RootTest, TheRingGoesOnUnderTheNotesListOncePerPeriod) {
    m->call = callIn("ringing");
    showIsland();
    advance(1);
    m->openNotes();  // covers the ringing face
    settle();
    advance(0.5);
    m->closeNotes();  // and the face comes back within the period
    settle();
    // The three advances add up to 2.45 s, just past the 2.4 s period. A face that started ringing
    // afresh on its return would bring the count to 3.
    advance(0.95);
    EXPECT_EQ(fx.sounds().count("sound ring 0.5 1"), 2);  // at 0 and at 2.4 s
}

TEST_F(RootTest, TheContentsButtonsTakeTapsInBothLooks) {
    for (bool notch : {true, false}) {
        m->hasNotch = notch;
        // The model is shared by both rounds, so the ringing call is set again and the sent list
        // cleared; otherwise the first round's answer could count for the second.
        m->call = callIn("ringing");
        showIsland();
        sent.clear();
        click(frameOf("ringing.answer").center());
        EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "call"}, {"op", "answer"}}}))
            << (notch ? "notch" : "pill");
    }
}

TEST_F(RootTest, ThePillsOutlineLetsFilesThroughToTheContent) {
    pillScreen();
    m->dragOver = true;
    showIsland();
    settle();
    // The drag enters at the centre of the fold target. Acceptance alone could come from another
    // view, so the next line checks which target the model recorded.
    EXPECT_TRUE(stage->dragEnter(frameOf("drop.fold").center()));
    EXPECT_EQ(m->dropTarget.get(), "fold");
}

}  // namespace
