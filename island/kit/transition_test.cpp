// Change attribution, identity, state cells, hooks and insertion/removal transitions.
#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

using testing::frameOf;

class TransitionTest : public testing::KitTest {};

TEST_F(TransitionTest, WritesAnimateJumpOrGatherByTheirTransaction) {
    double w = 10;
    int builds = 0;
    Stage stage([&] {
        ++builds;
        return View(Color::white()).frame(w, 10).tag("r");
    });
    // Plain writes wait for the next turn and then jump, once for many writes.
    w = 20;
    noteChange();
    w = 30;
    noteChange();
    EXPECT_EQ(frameOf(stage, "r").width(), 10);
    const int before = builds;
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, before + 1);
    EXPECT_EQ(frameOf(stage, "r").width(), 30);
    // An equal value still notifies.
    noteChange();
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, before + 2);
    // Animated writes move; writes with animations off jump even inside a value-keyed animation.
    withAnimation(Animation::linear(1), [&] {
        w = 130;
        noteChange();
    });
    advance(0.5);
    EXPECT_NEAR(frameOf(stage, "r").width(), 80, 1.5);
    withoutAnimation([&] {
        w = 40;
        noteChange();
    });
    EXPECT_EQ(frameOf(stage, "r").width(), 40);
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
    stage.update();
    advance(0.5);
    EXPECT_NEAR(frameOf(stage, "r").height(), 60, 1.5);
    EXPECT_NEAR(frameOf(stage, "r").width(), 35, 1.5);
    // No key change: the width jumps, the scoped height still animates.
    w = 10;
    h = 10;
    stage.update();
    EXPECT_EQ(frameOf(stage, "r").width(), 10);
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
        shown = false;
        noteChange();
    });
    EXPECT_EQ(disappeared, 1);
    advance(0.5);
    const auto p = stage.query("leaving");
    ASSERT_TRUE(p.has_value()) << "the leaving view is still drawn";
    EXPECT_TRUE(p->leaving);
    EXPECT_FALSE(p->hitTestable);
    EXPECT_NEAR(p->opacity, 0.5, 0.02);
    EXPECT_NEAR(p->scale, 0.75, 0.02);
    EXPECT_EQ(frameOf(stage, "stays").top(), 0) << "the others lay out without it";
    advance(0.6);
    EXPECT_FALSE(stage.query("leaving").has_value());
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
    stage.update(Transaction{Animation::spring(), false, nullptr});
    advance(0.05);
    EXPECT_NEAR(stage.query("in")->opacity, 0, 0.01) << "still waiting for its delay";
    advance(0.25);
    EXPECT_NEAR(stage.query("in")->opacity, 0.5, 0.05);
    advance(0.3);
    EXPECT_NEAR(stage.query("in")->opacity, 1, 1e-9);
}

TEST_F(TransitionTest, IdentityStateAndChangeHooks) {
    int mode = 0, changes = 0;
    std::shared_ptr<Box<int>> firstBox;
    Stage stage([&] {
        return Stateful([&](StateCells& cells) {
                   auto box = cells.box<int>(mode * 100);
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
    auto box0 = firstBox;
    firstBox.reset();
    mode = 1;
    stage.update();
    // A new id is a new view: its state starts again.
    ASSERT_TRUE(firstBox);
    EXPECT_NE(firstBox, box0);
    EXPECT_EQ(firstBox->v(), 100);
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
    items = {3, 2};
    stage.update();
    EXPECT_EQ(boxes[2], two);
    EXPECT_EQ(frameOf(stage, "2").top(), 10);
    EXPECT_FALSE(stage.query("1").has_value());
}

TEST_F(TransitionTest, CompletionRunsWhenTheAnimationsEnd) {
    double w = 10;
    bool done = false;
    Stage stage([&] { return View(Color::white()).frame(w, 10); });
    withAnimation(
        Animation::linear(0.3),
        [&] {
            w = 50;
            noteChange();
        },
        [&] { done = true; });
    advance(0.2);
    ostrel::drainMainQueue();
    EXPECT_FALSE(done);
    advance(0.2);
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
    const int p0 = periodic, q0 = paused;
    clock.advance(3.05);
    EXPECT_EQ(periodic - p0, 3);
    EXPECT_EQ(paused, q0) << "a paused timeline waits for its parent";
    EXPECT_DOUBLE_EQ(lastDate, ostrel::ScopedVirtualTime::startWall + 3);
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
    EXPECT_EQ(clock.pending(), 0) << "the frame clock stopped";
}

TEST_F(TransitionTest, AnEveryFrameTimelineMayDropAnotherOneInside) {
    bool inner = true;
    Stage stage([&] {
        return TimelineView(Schedule::everyFrame(), [&](double) {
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
        value = 10;
        ++stamp;
        noteChange();
    });
    EXPECT_TRUE(stage.animating()) << "the roll and the bounce run";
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
            for (int x = 0; x < img.width(); ++x) ink = ink || img.pixelColor(x, y).alpha() > 40;
            rows += ink;
        }
        return rows;
    };
    const int h = static_cast<int>(stage.query("n")->global.height());
    EXPECT_NE(inkRows(mid, h), inkRows(rest, h));
}

TEST_F(TransitionTest, EqualCellDigitsRollOnlyWhereTheyChange) {
    QString clock = "12:34";
    Stage stage([&] {
        return Text(clock)
            .font(Font::system(20, Font::semibold).monoDigits())
            .contentTransition(ContentTransition::numericUp)
            .tag("c");
    });
    const QImage before = stage.image(1);
    withAnimation(Animation::linear(0.4), [&] {
        clock = "12:35";
        noteChange();
    });
    advance(0.2);
    const QImage mid = stage.image(1);
    const QRectF f = stage.query("c")->global;
    const int lastCell = static_cast<int>(f.width() * 0.78);
    // The unchanged "12:3" is drawn exactly as before; the last digit is on its way.
    EXPECT_EQ(mid.copy(0, 0, lastCell, mid.height()), before.copy(0, 0, lastCell, before.height()));
    EXPECT_NE(mid.copy(lastCell, 0, mid.width() - lastCell, mid.height()),
              before.copy(lastCell, 0, before.width() - lastCell, before.height()));
}

}  // namespace
}  // namespace kit
