// Memo: a part is built again only when its inputs or its environment change.
#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

using testing::frameOf;

// Checks how often a memoised builder runs by counting its calls in `builds`. The stage's closure
// captures the locals by reference, so each step changes one of them, drains the main queue and
// compares the count and the drawn widths. The steps build on each other: the state and count left
// by one are the start of the next.
class MemoTest : public testing::KitTest {};

TEST_F(MemoTest, RebuildsOnlyWhenItsInputsOrEnvironmentChange) {
    int width = 10, other = 0, builds = 0;
    Color ink = Color::white();
    Stage stage([&] {
        // Only `width` is the memo's input; `ink` reaches it as environment through the modifier
        // outside, and `other` belongs to a sibling.
        return VStack({Memo(width,
                            [&] {
                                ++builds;
                                return Stateful([&](StateCells& cells) {
                                    auto taps = cells.box(0);
                                    return View(Color::white())
                                        .frame(width + taps->v(), 10)
                                        .onTapGesture([taps] { taps->set(taps->v() + 1); })
                                        .tag("memo");
                                });
                            })
                           .foreground(ink),
                       View(Color::white()).frame(other, 10).tag("other")},
                      0);
    });
    EXPECT_EQ(builds, 1);
    noteChange();
    other = 30;
    ostrel::drainMainQueue();
    EXPECT_EQ(frameOf(stage, "other").width(), 30);
    EXPECT_EQ(builds, 1) << "the rest of the tree changed, not the inputs";

    noteChange();
    width = 20;
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(frameOf(stage, "memo").width(), 20);

    noteChange();
    ink = Color::rgb(1, 0, 0);
    ostrel::drainMainQueue();
    EXPECT_EQ(builds, 3) << "a changed environment builds it again";

    // State inside is its own change, and keeps its value across builds.
    stage.pointerDown({5, 5});
    // The tap sets the counter from 0 to 1, so the width becomes 20 + 1 = 21.
    stage.pointerUp({5, 5});
    ostrel::drainMainQueue();
    EXPECT_EQ(frameOf(stage, "memo").width(), 21);
    EXPECT_EQ(builds, 4);
    noteChange();
    width = 40;
    ostrel::drainMainQueue();
    // 40 + 1: the tap count outlived a rebuild caused by a new input.
    EXPECT_EQ(frameOf(stage, "memo").width(), 41);
}

}  // namespace
}  // namespace kit
