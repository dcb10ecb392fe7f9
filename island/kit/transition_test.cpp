// Change attribution, identity, state cells, hooks and insertion/removal transitions.
#include <map>

#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

using testing::frameOf;

// Drives a Stage in virtual time and checks what its views show while values change. Each test
// builds the stage from a closure that reads local variables by reference, changes those
// variables, and then reads frames, opacity or pixels back. A write inside a transaction calls
// noteChange before it assigns; other changes are followed by a direct update of the stage. Time
// moves only when a test advances it, and posted work, such as the end of a turn or a completion,
// runs when the main queue is drained. The expected values are mostly points on a linear
// animation, so they can be worked out by hand.
class TransitionTest : public testing::KitTest {};

TEST_F(TransitionTest, WritesAnimateJumpOrGatherByTheirTransaction) {
    double w = 10;
    int builds = 0;
    Stage stage([&] {
        ++builds;
        return View(Color::white()).frame(w, 10).tag("r");
    });
    // Plain writes wait for the end of the turn and then jump, once for many writes.
    const int before = builds;
    // Both writes fall in one turn. The first posts the end-of-turn task and the second finds it
    // already scheduled, so a single build follows and shows 30, never 20.
    for (double v : {20.0, 30.0}) {
        noteChange();
        // The assignment comes after noteChange, because a stage that has to catch up inside that
        // call must still read the old value.
        w = v;
    }
    EXPECT_EQ(builds, before);
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, before + 1);
    EXPECT_EQ(frameOf(stage, "r").width(), 30);
    // An equal value still notifies.
    noteChange();
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, before + 2);
    // Animated writes move; writes with animations off jump even inside a value-keyed animation.
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        w = 130;
    });
    // Half of a linear second from 30 to 130 gives 30 + 100 * 0.5 = 80.
    advance(0.5);
    EXPECT_NEAR(frameOf(stage, "r").width(), 80, 1.5);
    withoutAnimation([&] {
        noteChange();
        w = 40;
    });
    // No time passes after the block, so an exact 40 proves a jump. The animation towards 130 was
    // still under way and must not carry on from 80.
    EXPECT_EQ(frameOf(stage, "r").width(), 40);
}

TEST_F(TransitionTest, OneTurnsWritesReachTheViewsInOneUpdateEachWithItsAnimation) {
    // What a host message's handler does: several animated blocks and plain writes in one turn.
    double a = 10, b = 10, c = 10, d = 10;
    int builds = 0, repaints = 0;
    Stage stage([&] {
        ++builds;
        return VStack({View(Color::white()).frame(a, 10).tag("a"), View(Color::white()).frame(b, 10).tag("b"),
                       View(Color::white()).frame(c, 10).tag("c"), View(Color::white()).frame(d, 10).tag("d")},
                      0);
    });
    // Counts the requests to paint, which lets the test tell rebuilding the tree from painting it.
    stage.onNeedsPaint = [&] { ++repaints; };
    const int built = builds;
    auto write = [](double& field, double value) {
        noteChange();
        field = value;
    };
    // Nothing is rebuilt here. The write to a opens the turn, and the write to b has an equal
    // animation and no completion, so sameTransaction holds and the two can share a pass.
    withAnimation(Animation::linear(1), [&] { write(a, 110); });
    withAnimation(Animation::linear(1), [&] { write(b, 110); });  // the same animation: one pass
    // The first plain write differs from the linear one before it, so the stage rebuilds with a
    // and b at 110 and c still at 10. The second plain write joins the first.
    write(c, 60);
    write(c, 110);
    // Another change of transaction: the stage rebuilds with c at 110 while d is still 10. The
    // write to d then waits for the end of the turn, which makes the third build.
    withAnimation(Animation::easeIn(1), [&] { write(d, 110); });
    EXPECT_EQ(builds, built + 2) << "rebuilt only where the transaction changed between writes";
    EXPECT_EQ(repaints, 0) << "nothing laid out or painted before the turn ends";
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, built + 3);
    EXPECT_EQ(repaints, 1) << "one layout and one repaint for the turn";
    advance(0.5);
    // Halfway from 10 to 110 on a linear curve is 60. The ease-in of d is at another point by
    // then, so its expected width comes from the curve itself.
    EXPECT_NEAR(frameOf(stage, "a").width(), 60, 1.5);
    EXPECT_NEAR(frameOf(stage, "b").width(), 60, 1.5);
    EXPECT_EQ(frameOf(stage, "c").width(), 110) << "the plain writes jumped";
    EXPECT_NEAR(frameOf(stage, "d").width(), 10 + 100 * easedProgress(Animation::easeIn(1), 0.5), 1.5);
    // Many turns' worth of same-transaction writes queued behind each other still take one pass.
    const int again = builds;
    // The first of these writes posts one end-of-turn task behind the messages already queued, and
    // the other 49 find it scheduled. The last message stores 10 + 49 = 59, the width expected
    // below.
    for (int i = 0; i < 50; ++i) ostrel::post([&, i] { write(c, 10 + i); });
    ostrel::drainMainQueue();
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, again + 1);
    EXPECT_EQ(frameOf(stage, "c").width(), 59);
}

TEST_F(TransitionTest, WritesThatChangeNothingCostNoRebuildAndTakeNoAnimation) {
    double a = 10, b = 10;
    int builds = 0;
    Stage stage([&] {
        ++builds;
        return VStack({View(Color::white()).frame(a, 10).tag("a"), View(Color::white()).frame(b, 10).tag("b")}, 0);
    });
    auto write = [](double& field, double value) {
        // The comparison has to come before the assignment; afterwards the two would be equal and
        // every write would be reported as changing nothing.
        noteChange(field != value);
        field = value;
    };
    // A burst of host messages: each writes plainly, then stores the value already held under a spring.
    const int built = builds;
    for (int i = 1; i <= 50; ++i)
        ostrel::post([&, i] {
            write(a, 10 + i);
            // The value of b is already 10, so this reports changes as false. Without that flag,
            // the plain and spring writes would alternate and force a rebuild at nearly every
            // step.
            withAnimation(Animation::spring(0.5, 0.7), [&] { write(b, 10); });
        });
    ostrel::drainMainQueue();  // the messages
    ostrel::drainMainQueue();  // the end of the turn they posted
    EXPECT_EQ(builds, built + 1) << "the equal writes split nothing";
    EXPECT_EQ(frameOf(stage, "a").width(), 60) << "the burst's last value is shown, at once";
    // The spring was in force only for writes that changed nothing, so no animation may have
    // started from it.
    EXPECT_FALSE(stage.animating());

    // Equal writes first, then a real one under another animation: the real one keeps its own.
    withAnimation(Animation::linear(1), [&] { write(a, 60); });
    withAnimation(Animation::easeIn(1), [&] { write(b, 110); });
    advance(0.5);
    EXPECT_NEAR(frameOf(stage, "b").width(), 10 + 100 * easedProgress(Animation::easeIn(1), 0.5), 1.5);

    // Real writes on either side of an equal one under another transaction: each keeps its own.
    advance(1);
    const int again = builds;
    write(a, 110);
    // An equal write, since b already holds 110. It stands between two real writes and must
    // neither cause a build nor hand its spring to one of them.
    withAnimation(Animation::spring(0.5, 0.7), [&] { write(b, 110); });
    // The change of a is still waiting as a plain write, so it is taken in first, in one build.
    // Then b runs from 110 to 10 and is at 60 after half a second.
    withAnimation(Animation::linear(1), [&] { write(b, 10); });
    EXPECT_EQ(builds, again + 1) << "only the plain write was taken on its own";
    advance(0.5);
    EXPECT_EQ(frameOf(stage, "a").width(), 110);
    EXPECT_NEAR(frameOf(stage, "b").width(), 60, 1.5);
}

TEST_F(TransitionTest, LeavingViewsKeepTheirPlacesInTheDrawingOrder) {
    // One distinct colour for each id, so that a single pixel tells which layer is on top.
    const std::map<int, Color> colors{{1, Color::rgb(1, 0, 0)}, {2, Color::rgb(0, 1, 0)},
                                      {3, Color::rgb(0, 0, 1)}, {4, Color::rgb(1, 1, 0)}};
    std::vector<int> ids{1, 2, 3};
    Stage stage([&] {
        std::vector<View> layers;
        // The explicit id ties a layer to its number and not to its position in the list, so a
        // layer that moves is still the same view.
        for (int id : ids) layers.push_back(View(colors.at(id)).frame(20, 20).id(AnyValue(id)));
        return ZStack(std::move(layers));
    });
    // The layers are all 20 by 20 and lie on each other, so the middle pixel belongs to the
    // topmost one.
    auto top = [&] { return stage.image(1).pixelColor(10, 10); };
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        // Layers 2 and 3 start to leave over one second. No time is advanced in this test, so they
        // stay fully opaque and blue, the colour of 3, is still seen.
        ids = {1};
    });
    EXPECT_EQ(top(), QColor(0, 0, 255)) << "the last layer still draws on top while it leaves";
    // A new layer after the first takes its place among the leaving ones: above them, since it comes last.
    noteChange();
    // The drawing order is now 1, 2, 3, 4, with 2 and 3 still leaving, so yellow is on top.
    ids = {1, 4};
    EXPECT_EQ(top(), QColor(255, 255, 0));
    // Moved behind the new one, the first layer comes after the places of the leaving ones.
    noteChange();
    // Layer 1 now follows 4 and is drawn after the leaving layers too, so red covers them all.
    ids = {4, 1};
    EXPECT_EQ(top(), QColor(255, 0, 0));
}

TEST_F(TransitionTest, ValueKeyedAndScopedAnimations) {
    double h = 10, w = 10;
    int key = 0;
    Stage stage([&] {
        return View(Color::white())
            .tag("r")
            .animationScope(Animation::linear(1), [&](const View& v) { return v.frame(unset, h); })
            .frame(w, unset)
            .animation(Animation::linear(2), AnyValue(key));
    });
    // The key changes: everything below animates over 2 s, except the scoped height (1 s).
    key = 1;
    h = 110;
    w = 110;
    // The update is called directly, without a transaction, so the animations seen here come from
    // the modifiers alone.
    stage.update();
    advance(0.5);
    // After half a second the height is halfway through its one second, 10 + 50 = 60, while the
    // width is a quarter through its two, 10 + 25 = 35.
    EXPECT_NEAR(frameOf(stage, "r").height(), 60, 1.5);
    EXPECT_NEAR(frameOf(stage, "r").width(), 35, 1.5);
    // No key change: the width jumps, the scoped height still animates.
    w = 10;
    h = 10;
    stage.update();
    EXPECT_EQ(frameOf(stage, "r").width(), 10);
    // The height was at 60 when its target became 10 and no time has passed since, so it is still
    // near 60. A jump would give 10.
    EXPECT_GT(frameOf(stage, "r").height(), 50);
}

TEST_F(TransitionTest, RemovalKeepsTheLeavingViewUntilItEnds) {
    bool shown = true;
    int disappeared = 0, appeared = 0;
    Stage stage([&] {
        return VStack(
            {shown ? View(Color::white())
                         .frame(10, 10)
                         .tag("leaving")
                         .onAppear([&] { ++appeared; })
                         .onDisappear([&] { ++disappeared; })
                         .transition(Transition::asymmetric(
                             Transition::opacity(), Transition::scale(0.5).combined(Transition::opacity())))
                   : View(),
             View(Color::white()).frame(10, 10).tag("stays")},
            0);
    });
    EXPECT_EQ(appeared, 1);
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        shown = false;
    });
    ostrel::drainMainQueue();
    // The hook runs when the removal starts, not when the view is gone: no time has been advanced
    // yet.
    EXPECT_EQ(disappeared, 1);
    advance(0.5);
    const auto p = stage.query("leaving");
    ASSERT_TRUE(p.has_value()) << "the leaving view is still drawn";
    EXPECT_TRUE(p->leaving);
    // A leaving view is still drawn but takes no input.
    EXPECT_FALSE(p->hitTestable);
    // The removal half of the asymmetric transition applies: opacity goes from 1 to 0 and scale
    // from 1 to 0.5, so halfway they are 0.5 and 0.75.
    EXPECT_NEAR(p->opacity, 0.5, 0.02);
    EXPECT_NEAR(p->scale, 0.75, 0.02);
    // The row below moves up from 10 to 0 as the leaving row gives up its space, so it is at 5
    // halfway.
    EXPECT_NEAR(frameOf(stage, "stays").top(), 5, 0.5) << "the others move into its place with the transaction";
    // The total is now 1.1 s, past the one-second animation, so the leaving view must be gone.
    advance(0.6);
    EXPECT_FALSE(stage.query("leaving").has_value());
    EXPECT_EQ(frameOf(stage, "stays").top(), 0);
}

TEST_F(TransitionTest, EachLeavingViewGoesAtItsOwnEndAndItsAreaIsRepainted) {
    // Two removals of different lengths, one nested under modifiers and far from the other, so that a
    // frame drops the short one while the long one keeps the frames running.
    bool shown = true;
    Stage stage([&] {
        auto leaving = [&](const char* tag, double seconds) {
            // The transition carries its own animation, which takes the place of the one-second
            // animation of the transaction. That gives the two views ends at 0.3 s and 1 s.
            return shown ? View(Color::white())
                               .frame(10, 10)
                               .tag(tag)
                               .transition(Transition::opacity().animation(Animation::linear(seconds)))
                         : View();
        };
        return ZStack({View(leaving("short", 0.3)).frame(10, 10),
                       View(leaving("long", 1)).padding(2).frame(14, 14).offset(0, 300)},
                      Alignment::topLeading);
    });
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        shown = false;
    });
    advance(0.25);
    ASSERT_TRUE(stage.query("short").has_value());
    // Empties the collected dirty area, so that the check below sees only what the next frames
    // add.
    stage.takeDirty();
    // At 0.35 s the short removal has ended and the long one is about a third through.
    advance(0.1);
    EXPECT_FALSE(stage.query("short").has_value());
    EXPECT_TRUE(stage.takeDirty().contains(QRectF(0, 0, 10, 10))) << "the short one's pixels are cleared";
    ASSERT_TRUE(stage.query("long").has_value());
    EXPECT_TRUE(stage.animating());
    const auto before = stage.query("long")->opacity;
    advance(0.2);
    EXPECT_LT(stage.query("long")->opacity, before) << "frames still run for the one left";
    // This brings the total to 1.15 s, past the end of the long removal, and with nothing left to
    // move the stage must come to rest.
    advance(0.6);
    EXPECT_FALSE(stage.query("long").has_value());
    EXPECT_FALSE(stage.animating());
}

TEST_F(TransitionTest, FramesMovedByAChangeOfStructureFollowTheTransaction) {
    bool showB = true;
    Stage stage([&] {
        return VStack({View(Color::white()).frame(10, 10).tag("a"),
                       showB ? View(Color::white()).frame(10, 30).tag("b") : View(),
                       View(Color::white()).frame(10, 10).tag("c")},
                      0)
            .background(Color::black())
            .tag("stack");
    });
    // The rows above c are 10 and 30 high.
    EXPECT_EQ(frameOf(stage, "c").top(), 40);
    withAnimation(Animation::linear(0.4), [&] {
        noteChange();
        showB = false;
    });
    // Half of the 0.4 s has passed. The top of c goes from 40 to 10 and stands at 25; the stack
    // shrinks from 50 to 20 and stands at 35.
    advance(0.2);
    EXPECT_NEAR(frameOf(stage, "c").top(), 25, 0.5) << "on its way up";
    EXPECT_NEAR(frameOf(stage, "stack").height(), 35, 0.5) << "the background shrinks with it";
    advance(0.25);
    EXPECT_EQ(frameOf(stage, "c").top(), 10);
    EXPECT_EQ(frameOf(stage, "stack").height(), 20);
    // Without an animation the same change jumps.
    showB = true;
    // An update without a transaction carries no animation, so c is back at 40 with no time
    // advanced.
    stage.update();
    EXPECT_EQ(frameOf(stage, "c").top(), 40);
}

TEST_F(TransitionTest, AMatchedHighlightSlidesBetweenRows) {
    int selected = 0;
    Stage stage([&] {
        std::vector<View> rows;
        for (int i = 0; i < 3; ++i) {
            // The highlight is built in a different row after each selection. The shared name of
            // the matched geometry is what links the new one to the frame of the old one.
            const View highlight = selected == i ? Fill(Shape::capsule(), Color::white()).tag("hl").matchedGeometry("hl")
                                                 : View();
            // The rows are 20, 30 and 40 high, so they start at 0, 20 and 50. The unequal heights
            // make the highlight change its size as well as its place.
            rows.push_back(Text(QString::number(i)).frame(100, 20 + 10 * i).background(highlight));
        }
        return VStack(rows, 0);
    });
    EXPECT_EQ(frameOf(stage, "hl"), QRectF(0, 0, 100, 20));
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        selected = 2;
    });
    advance(0.5);
    const auto p = stage.query("hl");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->leaving) << "the old highlight went at once";
    EXPECT_NEAR(p->opacity, 1, 1e-9) << "it slides, it does not fade in";
    EXPECT_NEAR(p->global.top(), 25, 0.5) << "halfway from row 0 (y 0) to row 2 (y 50)";
    EXPECT_NEAR(p->global.height(), 30, 0.5) << "and halfway from 20 to 40 high";
    advance(0.6);
    EXPECT_EQ(frameOf(stage, "hl"), QRectF(0, 50, 100, 40));
}

TEST_F(TransitionTest, InsertionUsesTheTransitionsOwnAnimationAndDelay) {
    bool shown = false;
    Stage stage([&] {
        return shown ? View(Color::white())
                           .frame(10, 10)
                           .tag("in")
                           .transition(Transition::offset(0, -8)
                                           .combined(Transition::opacity())
                                           .animation(Animation::linear(0.4).delay(0.1)))
                     : View();
    });
    shown = true;
    // Hands the transaction straight to the update. Its spring must give way to the linear
    // animation that the transition brings along.
    stage.update(Transaction{Animation::spring(), false, nullptr});
    advance(0.05);
    EXPECT_NEAR(stage.query("in")->opacity, 0, 0.01) << "still waiting for its delay";
    // At 0.3 s the delay of 0.1 s has passed and 0.2 of the 0.4 s have run, so the opacity is
    // about 0.5. The whole insertion ends at 0.5 s.
    advance(0.25);
    EXPECT_NEAR(stage.query("in")->opacity, 0.5, 0.05);
    advance(0.3);
    EXPECT_NEAR(stage.query("in")->opacity, 1, 1e-9);
}

TEST_F(TransitionTest, ANewIdTransitionsWithTheTransitionInEitherOrder) {
    for (bool idFirst : {true, false}) {
        int key = 0;
        Stage stage([&] {
            const View v = View(Color::white()).frame(10, 10).tag("v");
            const Transition t = Transition::scale(0.5);
            // A new key makes the old view leave and a new one arrive. The transition must be
            // found whether it is set outside the id or inside it.
            return idFirst ? v.id(AnyValue(key)).transition(t) : v.transition(t).id(AnyValue(key));
        });
        withAnimation(Animation::linear(1), [&] {
            noteChange();
            key = 1;
        });
        advance(0.5);
        const auto p = stage.query("v");
        ASSERT_TRUE(p) << idFirst;
        // Halfway, the arriving view has grown from 0.5 to 0.75 and the leaving one has shrunk
        // from 1 to 0.75, so the expected scale is the same for both.
        EXPECT_NEAR(p->scale, 0.75, 0.02) << "the views scale, not fade; id first: " << idFirst;
        EXPECT_NEAR(p->opacity, 1, 1e-9) << idFirst;
    }
}

TEST_F(TransitionTest, StateCellsStartAgainWhenAskedForAnotherType) {
    bool asText = false;
    QString seen;
    Stage stage([&] {
        return Stateful([&](StateCells& cells) {
            if (asText)
                seen = cells.box<QString>(QStringLiteral("fresh"))->v();
            else
                seen = QString::number(cells.box<int>(42)->v());
            return View();
        });
    });
    EXPECT_EQ(seen, "42");
    asText = true;
    stage.update();
    EXPECT_EQ(seen, "fresh");
    asText = false;
    stage.update();
    EXPECT_EQ(seen, "42");
}

TEST_F(TransitionTest, IdentityStateAndChangeHooks) {
    int mode = 0, changes = 0;
    std::shared_ptr<Box<int>> firstBox;
    Stage stage([&] {
        return Stateful([&](StateCells& cells) {
                   // The initial value depends on the mode, which shows when a box was created: 0
                   // under the first id and 100 under the second.
                   auto box = cells.box<int>(mode * 100);
                   // Keeps only the first box it meets. Resetting the pointer later makes the next
                   // build store its own box here.
                   if (!firstBox) firstBox = box;
                   return Text(QString::number(box->v())).tag("t");
               })
            .onChange(AnyValue(mode), [&] { ++changes; })
            .id(AnyValue(mode));
    });
    EXPECT_EQ(changes, 0) << "no change hook for the first value";
    firstBox->set(5);
    flushChanges();
    stage.update();
    // The extra reference keeps the old box alive, so a new box cannot get the same address and
    // pass for the old one in the comparison below.
    auto box0 = firstBox;
    firstBox.reset();
    mode = 1;
    stage.update();
    // A new id is a new view: its state starts again.
    ASSERT_TRUE(firstBox);
    EXPECT_NE(firstBox, box0);
    EXPECT_EQ(firstBox->v(), 100);
    // The hook sits inside the id, so the new mode replaced the view that watched it, and the new
    // view saw 1 as its first value.
    EXPECT_EQ(changes, 0) << "the replaced view's hook did not see the change";
}

TEST_F(TransitionTest, ListsMatchByIdKeepingState) {
    std::vector<int> items = {1, 2, 3};
    std::map<int, std::shared_ptr<Box<int>>> boxes;
    Stage stage([&] {
        return VStack({ForEach(
                          items, [](int i) { return i; },
                          [&](int i) {
                              return Stateful([&, i](StateCells& c) {
                                  auto b = c.box<int>(i);
                                  if (!boxes.count(i)) boxes[i] = b;
                                  return View(Color::white()).frame(10, 10).tag(QString::number(i));
                              });
                          })},
                      0);
    });
    auto two = boxes[2];
    // Drops row 1 and puts 3 before 2 in one step. Row 2 is then second, below one row of 10.
    items = {3, 2};
    stage.update();
    EXPECT_EQ(boxes[2], two);
    EXPECT_EQ(frameOf(stage, "2").top(), 10);
    EXPECT_FALSE(stage.query("1").has_value());
    // A reversed list keeps every row's state; a new row comes with a new one.
    items = {1, 2, 3, 4, 5};
    stage.update();
    const auto before = boxes;
    items = {5, 4, 3, 2, 1};
    stage.update();
    EXPECT_EQ(boxes, before);
    // Five rows of 10 in reverse order: 5 is at the top and 1 starts at 4 * 10 = 40.
    EXPECT_EQ(frameOf(stage, "5").top(), 0);
    EXPECT_EQ(frameOf(stage, "1").top(), 40);
}

TEST_F(TransitionTest, CompletionRunsWhenTheAnimationsEnd) {
    double w = 10;
    bool done = false;
    Stage stage([&] { return View(Color::white()).frame(w, 10); });
    // The transaction holds the completion through a shared pointer and so do the animations it
    // starts. The callback is posted when the last holder lets go, here once the width has reached
    // 50.
    withAnimation(
        Animation::linear(0.3),
        [&] {
            noteChange();
            w = 50;
        },
        [&] { done = true; });
    advance(0.2);
    // The queue is drained before this check too, so that a completion posted too early would be
    // caught and not left waiting.
    ostrel::drainMainQueue();
    EXPECT_FALSE(done);
    advance(0.2);
    // The end of the animation only posts the callback; without this drain the flag would still be
    // false.
    ostrel::drainMainQueue();
    EXPECT_TRUE(done);
}

TEST_F(TransitionTest, TimelinesRedrawOnTheirSchedule) {
    int periodic = 0, paused = 0;
    double lastDate = 0;
    Stage stage([&] {
        return VStack({TimelineView(Schedule::periodic(1),
                                    [&](double date) {
                                        ++periodic;
                                        lastDate = date;
                                        return Text("p");
                                    }),
                       TimelineView(Schedule::paused(), [&](double) {
                           ++paused;
                           return Text("q");
                       })});
    });
    // Counts from here, since building the stage has already run both closures.
    const int p0 = periodic, q0 = paused;
    // The ticks fall 1, 2 and 3 seconds after the start. The extra 0.05 s keeps the end of the
    // wait clear of the third tick.
    clock.advance(3.05);
    EXPECT_EQ(periodic - p0, 3);
    EXPECT_EQ(paused, q0) << "a paused timeline waits for its parent";
    EXPECT_DOUBLE_EQ(lastDate, ostrel::ScopedVirtualTime::startWall + 3);
}

TEST_F(TransitionTest, AlignedTimelinesRedrawJustAfterEachBoundary) {
    const double start = ostrel::ScopedVirtualTime::startWall;  // a whole minute
    // Starts the timeline 20 s into a minute, so that a redraw every 60 s from its creation would
    // miss the boundaries and be noticed.
    clock.advance(20);
    std::vector<double> dates;
    Stage stage([&] {
        return TimelineView(Schedule::aligned(60), [&](double date) {
            // A rebuild with the same date adds no entry, so the list holds distinct dates and not
            // the number of builds.
            if (dates.empty() || dates.back() != date) dates.push_back(date);
            return Text("t");
        });
    });
    // Stops at 59.9 s after the whole minute, just short of the first boundary.
    clock.advance(39.9);
    EXPECT_EQ(dates, std::vector<double>{start + 20}) << "nothing before the minute";
    // Runs on to 180.1 s, past the boundaries at 60, 120 and 180. With the first build at 20 that
    // makes four dates.
    clock.advance(0.2 + 120);
    // Ends the test on a wrong count, since the loop below reads the entries up to index 3.
    ASSERT_EQ(dates.size(), 4u);
    for (int minute = 1; minute <= 3; ++minute) {
        EXPECT_GT(dates[minute], start + 60 * minute);
        EXPECT_LT(dates[minute], start + 60 * minute + 0.1);
    }
}

TEST_F(TransitionTest, AChangedScheduleTakesOver) {
    bool running = false;
    int runs = 0;
    Stage stage([&] {
        return TimelineView(running ? Schedule::periodic(1) : Schedule::paused(), [&](double) {
            ++runs;
            return Text("t");
        });
    });
    clock.advance(2.05);
    // The one run is the first build; two seconds on a paused schedule add none.
    EXPECT_EQ(runs, 1) << "paused";
    running = true;
    stage.update();
    // Taken after the update, so that the build made by switching the schedule is not counted
    // among the three ticks.
    const int started = runs;
    clock.advance(3.05);
    EXPECT_EQ(runs - started, 3);
    running = false;
    stage.update();
    const int stopped = runs;
    clock.advance(3.05);
    EXPECT_EQ(runs, stopped);
}

TEST_F(TransitionTest, EveryFrameTimelinesRunOnlyWhileShown) {
    bool shown = true;
    int draws = 0;
    Stage stage([&] {
        return shown ? TimelineView(Schedule::everyFrame(),
                                    [&](double) {
                                        ++draws;
                                        return Text("x");
                                    })
                     : View();
    });
    const int start = draws;
    advance(0.1);
    EXPECT_GE(draws - start, 10) << "about one redraw per frame";
    shown = false;
    stage.update();
    const int after = draws;
    advance(0.1);
    EXPECT_EQ(draws, after);
    // No timer may stay behind once the last timeline of this kind has left the tree.
    EXPECT_EQ(clock.pending(), 0) << "the frame clock stopped";
}

TEST_F(TransitionTest, AnEveryFrameTimelineMayDropAnotherOneInside) {
    bool inner = true;
    Stage stage([&] {
        return TimelineView(Schedule::everyFrame(), [&](double) {
            // Dropping the inner timeline happens while the outer one redraws for a frame, so the
            // set of running timelines changes during that frame.
            if (!inner) return View();
            return TimelineView(Schedule::everyFrame(), [](double) { return Text("x").tag("inner"); });
        });
    });
    advance(0.05);
    EXPECT_TRUE(stage.query("inner"));
    inner = false;  // read by the outer timeline on its next frame
    advance(0.05);
    EXPECT_FALSE(stage.query("inner"));
}

TEST_F(TransitionTest, NumericTextRollsAndSymbolsBounce) {
    int value = 9;
    int stamp = 0;
    Stage stage([&] {
        return VStack({Text(QString::number(value)).contentTransition(ContentTransition::numeric).tag("n"),
                       Symbol("checkmark").symbolBounce(AnyValue(stamp))});
    });
    withAnimation(Animation::linear(0.4), [&] {
        noteChange();
        value = 10;
        ++stamp;
    });
    EXPECT_TRUE(stage.animating()) << "the roll and the bounce run";
    // Halfway through the 0.4 s roll; the image has to be taken before time moves on.
    advance(0.2);
    const QImage mid = stage.image(1);
    advance(0.4);
    EXPECT_FALSE(stage.animating());
    // Mid-roll both the leaving and the arriving digits are drawn over a taller span than at rest.
    const QImage rest = stage.image(1);
    auto inkRows = [](const QImage& img, int height) {
        int rows = 0;
        for (int y = 0; y < height; ++y) {
            bool ink = false;
            // A row counts as inked when at least one of its pixels is clearly opaque; fainter
            // traces are ignored.
            for (int x = 0; x < img.width(); ++x) ink = ink || img.pixelColor(x, y).alpha() > 40;
            rows += ink;
        }
        return rows;
    };
    // Limits the count to the rows of the text, so that the symbol below it does not add to the
    // result.
    const int h = static_cast<int>(stage.query("n")->global.height());
    EXPECT_NE(inkRows(mid, h), inkRows(rest, h));
}

TEST_F(TransitionTest, EqualCellDigitsRollOnlyWhereTheyChange) {
    // This local string hides the clock of the fixture, so time is moved with advance in this
    // test.
    QString clock = "12:34";
    Stage stage([&] {
        return Text(clock)
            .font(Font::system(20, Font::semibold).monoDigits())
            .contentTransition(ContentTransition::numericUp)
            .tag("c");
    });
    const QImage before = stage.image(1);
    withAnimation(Animation::linear(0.4), [&] {
        noteChange();
        clock = "12:35";
    });
    advance(0.2);
    const QImage mid = stage.image(1);
    const QRectF f = stage.query("c")->global;
    // Splits the images ahead of the last digit. Equal digit widths keep this cut in the same
    // place when 4 becomes 5.
    const int lastCell = static_cast<int>(f.width() * 0.78);
    // The unchanged "12:3" is drawn exactly as before; the last digit is on its way.
    EXPECT_EQ(mid.copy(0, 0, lastCell, mid.height()), before.copy(0, 0, lastCell, before.height()));
    EXPECT_NE(mid.copy(lastCell, 0, mid.width() - lastCell, mid.height()),
              before.copy(lastCell, 0, before.width() - lastCell, before.height()));
}

}  // namespace
}  // namespace kit
