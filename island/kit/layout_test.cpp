// Layout by proposal: stacks, frames, padding, fixed size, priority, overlays and baselines.
#include <QFontMetricsF>
#include <functional>

#include "island/kit/kit_fixture.h"
#include "island/kit/text_layout.h"

namespace kit {
namespace {

using testing::frameOf;

class LayoutTest : public testing::KitTest {};

// The tag is set outside the frame, so a query for it finds the w by h rectangle.
View box(const QString& tag, double w, double h) {
    return View(Color::white()).frame(w, h).tag(tag);
}

// One row of the table: the body is laid out for the proposal, and the view with the given tag
// must have exactly the expected frame.
struct LayoutCase {
    const char* name;
    std::function<View()> body;
    QSizeF proposal;
    const char* tag;
    QRectF expected;
};

TEST_F(LayoutTest, FramesMatchTheTable) {
    const std::vector<LayoutCase> cases = {
        {"vstack stacks with spacing, centred",
         [] {
             // The stack is as wide as its widest child, 40, so the narrower one starts at (40 -
             // 20) / 2 = 10.
             return VStack({box("a", 20, 10), box("b", 40, 10)}, 5);
         },
         {unset, unset},
         "a",
         {10, 0, 20, 10}},
        {"vstack second child below spacing",
         [] {
             // The first child's height and one gap: 10 + 5 = 15.
             return VStack({box("a", 20, 10), box("b", 40, 10)}, 5);
         },
         {unset, unset},
         "b",
         {0, 15, 40, 10}},
        {"hstack leading spacer pushes right",
         [] {
             // The fixed view is served first and takes 20 of the 100 points; the spacer gets the
             // other 80.
             return HStack({Spacer(), box("a", 20, 10)}, 0).frame(100, 10);
         },
         {unset, unset},
         "a",
         {80, 0, 20, 10}},
        {"spacer minimum length keeps distance",
         [] {
             // Fixed size opens the width, so the spacer stands at its minimum: 60 + 30 = 90.
             return HStack({box("a", 60, 10), Spacer(30), box("b", 60, 10)}, 0).fixedSize();
         },
         {unset, unset},
         "b",
         {90, 0, 60, 10}},
        {"flexible colours share equally",
         [] {
             // The gap comes off first: (110 - 10) / 2 = 50 each, and the second begins after 50 +
             // 10.
             return HStack({View(Color::white()).tag("a"), View(Color::white()).tag("b")}, 10).frame(110, 20);
         },
         {unset, unset},
         "b",
         {60, 0, 50, 20}},
        {"layout priority takes space first",
         [] {
             // The box's minimum of 30 is held back before the higher priority is served, so the
             // colour is offered 70 and not 100.
             return HStack({View(Color::white()).tag("a").layoutPriority(1), box("b", 30, 20)}, 0)
                 .frame(100, 20);
         },
         {unset, unset},
         "a",
         {0, 0, 70, 20}},
        {"max width infinity fills, alignment leading",
         [] { return box("a", 20, 10).frame(Frame{.maxWidth = infinity, .alignment = Alignment::leading}); },
         {200, 50},
         "a",
         {0, 0, 20, 10}},
        {"frame alignment bottom trailing",
         [] { return box("a", 20, 10).frame(100, 50, Alignment::bottomTrailing); },
         {unset, unset},
         "a",
         {80, 40, 20, 10}},
        {"min height grows the frame, child centred",
         [] { return box("a", 20, 10).frame(Frame{.minHeight = 40}).tag("f"); },
         {unset, unset},
         "f",
         {0, 0, 20, 40}},
        {"max height caps a flexible child",
         [] { return View(Color::white()).frame(Frame{.maxHeight = 30}).tag("f"); },
         {50, 100},
         "f",
         {0, 0, 50, 30}},
        {"padding per edge",
         [] {
             // The insets run top, leading, bottom, trailing: the width is 20 + 2 + 4 = 26, the
             // height 10 + 1 + 3 = 14.
             return box("a", 20, 10).padding(Insets{1, 2, 3, 4}).tag("p");
         },
         {unset, unset},
         "p",
         {0, 0, 26, 14}},
        {"padding offsets the child",
         [] {
             // The child starts at the leading inset of 2 and the top inset of 1, and keeps its
             // size.
             return box("a", 20, 10).padding(Insets{1, 2, 3, 4});
         },
         {unset, unset},
         "a",
         {2, 1, 20, 10}},
        {"negative padding shrinks",
         [] { return box("a", 20, 10).padding(-2).tag("p"); },
         {unset, unset},
         "p",
         {0, 0, 16, 6}},
        {"offset moves drawing only",
         [] {
             // The second box stays at 10: the 7 points of offset on the first add nothing to the
             // stack's length.
             return VStack({box("a", 10, 10).offset(5, 7), box("b", 10, 10)}, 0);
         },
         {unset, unset},
         "b",
         {0, 10, 10, 10}},
        {"offset frame seen by queries",
         [] { return box("a", 10, 10).offset(5, 7); },
         {unset, unset},
         "a",
         {5, 7, 10, 10}},
        {"overlay sized to its base",
         [] { return box("a", 40, 20).overlay(View(Color::white()).tag("o"), Alignment::center); },
         {unset, unset},
         "o",
         {0, 0, 40, 20}},
        {"background aligned in its base",
         [] { return box("a", 40, 20).background(box("bg", 10, 10), Alignment::topTrailing); },
         {unset, unset},
         "bg",
         {30, 0, 10, 10}},
        {"zstack aligns to the largest",
         [] {
             // The larger box makes the stack 40 tall, so the bottom layer position is 40 - 10 =
             // 30.
             return ZStack({box("a", 40, 40), box("b", 10, 10)}, Alignment::bottomLeading);
         },
         {unset, unset},
         "b",
         {0, 30, 10, 10}},
        {"empty children take no spacing",
         [] {
             // Only one gap counts, 10 + 4 = 14; had the empty view stayed in the list, the second
             // box would stand at 18.
             return VStack({box("a", 10, 10), EmptyView(), box("b", 10, 10)}, 4);
         },
         {unset, unset},
         "b",
         {0, 14, 10, 10}},
        {"zstack offers lower layers the size of the highest priority",
         [] {
             // The colour would fill the proposed 200 by 200. It is offered the 60 by 30 of the
             // prioritised box instead, and starts in the same corner.
             return ZStack({box("base", 60, 30).layoutPriority(1), View(Color::white()).tag("bg")});
         },
         {200, 200},
         "bg",
         {0, 0, 60, 30}},
        {"ideal size answers an open proposal",
         [] {
             // Fixed size discards the proposed 200 by 200; the ideal lengths then fill the open
             // axes, and the colour takes them.
             return View(Color::white())
                 .frame(Frame{.idealWidth = 50, .idealHeight = 20})
                 .tag("f")
                 .fixedSize();
         },
         {200, 200},
         "f",
         {0, 0, 50, 20}},
        {"geometry reader builds from the offered size",
         [] {
             // The reader passes on the frame's 100 by 60, so the box is 50 by 30 and sits in the
             // top left corner, not centred.
             return GeometryReader([](QSizeF s) { return box("g", s.width() / 2, s.height() / 2); })
                 .frame(100, 60);
         },
         {unset, unset},
         "g",
         {0, 0, 50, 30}},
        {"a negative frame length is clamped to 0",
         [] { return box("a", 20, 10).frame(-5, unset).tag("f"); },
         {unset, unset},
         "f",
         {0, 0, 0, 10}},
        {"a non-finite fixed frame length counts as unset",
         [] { return box("a", 20, 10).frame(infinity, 10).tag("f"); },
         {unset, unset},
         "f",
         {0, 0, 20, 10}},
        {"grid columns share the width, rows take their tallest cell",
         [] {
             // Columns are (320 - 20) / 3 = 100 wide. The fifth box is in the second column of the
             // second row: x is 110 plus (100 - 20) / 2 = 150, y is the tallest first-row cell
             // plus the gap, 30 + 5.
             return Grid({box("a", 20, 10), box("b", 20, 30), box("c", 20, 10), box("d", 20, 10), box("e", 20, 10)},
                         3, 10, 5);
         },
         {320, unset},
         "e",
         {150, 35, 20, 10}},
        {"grid cells are offered their column's width",
         [] { return Grid({View(Color::white()).tag("f"), box("g", 20, 10)}, 2, 10, 0); },
         {320, unset},
         "f",
         {0, 0, 155, 10}},
        {"grid cells of a ForEach flow into the columns",
         [] {
             // Each element must become a cell of its own. The third opens the second row, at y
             // 10, centred in a column of 20: (20 - 10) / 2 = 5.
             return Grid({ForEach(
                             std::vector<int>{0, 1, 2}, [](int i) { return i; },
                             [](int i) { return box(QString::number(i), 10, 10); })},
                         2, 0, 0);
         },
         {40, unset},
         "2",
         {5, 10, 10, 10}},
        {"a horizontal scroller lays its content out at its ideal width",
         [] {
             // The content is 300 wide inside a viewport of 150. The third box keeps its place at
             // 200, beyond the visible part, and is not squeezed.
             return ScrollView(HStack({box("a", 100, 20), box("b", 100, 20), box("c", 100, 20)}, 0), Axis::horizontal)
                 .frame(150, unset);
         },
         {unset, unset},
         "c",
         {200, 0, 100, 20}},
        {"a tag on a ForEach keeps its rows stacked",
         [] {
             // The rows must reach the stack as separate children despite the tag. Laid out as a
             // single group they would lie on top of each other, all at y 0.
             return VStack({ForEach(
                                std::vector<int>{0, 1, 2}, [](int i) { return i; },
                                [](int i) { return box(QString::number(i), 10, 10); })
                                .tag("list")},
                           0);
         },
         {unset, unset},
         "2",
         {0, 20, 10, 10}},
        {"padding on a group pads each element",
         [] { return VStack({Group({box("a", 10, 10), box("b", 10, 10)}).padding(2)}, 0); },
         {unset, unset},
         "b",
         {2, 16, 10, 10}},
        {"vstack alignment leading",
         [] {
             // The stack is 30 wide, so a centred first box would start at 10; leading alignment
             // puts it at 0.
             return VStack({box("a", 10, 10), box("b", 30, 10)}, 0, HAlign::leading);
         },
         {unset, unset},
         "a",
         {0, 0, 10, 10}},
    };
    // Each case gets a stage of its own, and a mismatch is reported with the case's name without
    // stopping the rest.
    for (const auto& c : cases) {
        Stage stage(c.body, c.proposal);
        EXPECT_EQ(frameOf(stage, c.tag), c.expected) << c.name;
    }
}

TEST_F(LayoutTest, TextsKeepTheirLineBesideSpacersAndLowerPriorities) {
    // Each tagged text must be laid out whole, on one line, as it is alone.
    const Font f15 = Font::system(15);
    // The text and font are repeated beside the body so that the same text can also be laid out
    // alone for comparison.
    struct Case {
        const char* name;
        std::function<View()> body;
        QString text;
        Font font;
    };
    const Case cases[] = {
        {"a spacer takes only what the texts leave",
         [&] {
             // Spacers are served after all views, so both texts can take their full width before
             // the spacer gets the rest of the 320 points.
             return HStack({Text("Joshua Tree National Park").font(f15).tag("t"), Spacer(),
                            Text("California").font(f15)},
                           8)
                 .frame(320, unset);
         },
         "Joshua Tree National Park", f15},
        {"a lower priority is sized before the spacers",
         [] {
             // Even a priority of -1 comes before the spacer, which stands outside the priority
             // order and gets only what is left over.
             return HStack({Text("Jordan"), Text("Messages").lineLimit(1).layoutPriority(-1).tag("t"), Spacer(4),
                            Text("2m")},
                           6)
                 .frame(300, unset);
         },
         "Messages", Font()},
        {"a nested stack is placed with the offer that measured it",
         [] {
             // The inner stack shares out its width again when it is placed. With an offer other
             // than the one it was measured with, the text could get a smaller share and be cut.
             return HStack({HStack({Symbol("arrow.up.forward"), Text("Send all to phone").lineLimit(1).tag("t")}, 4),
                            Text("Cleareeeeeeeeee").lineLimit(1)},
                           8)
                 .padding(10)
                 .frame(400, unset);
         },
         "Send all to phone", Font()},
    };
    for (const auto& c : cases) {
        Stage alone([&] { return Text(c.text).font(c.font).tag("t"); });
        Stage stage(c.body);
        const auto probe = stage.query("t");
        // The checks below read through the probe, so a missing view has to end the test here.
        ASSERT_TRUE(probe) << c.name;
        // Checked apart from the size, since truncation is what a too narrow share would cause.
        EXPECT_FALSE(probe->truncated) << c.name;
        EXPECT_NEAR(probe->global.width(), frameOf(alone, "t").width(), 0.01) << c.name;
        EXPECT_NEAR(probe->global.height(), frameOf(alone, "t").height(), 0.01) << c.name;
    }
}

TEST_F(LayoutTest, FixedSizeGivesTheIdealOnOneAxis) {
    // A long text proposed 50 points: wraps without fixed size, keeps its ideal width with it.
    const QString text = QStringLiteral("a rather long line of text");
    Stage wrapped([&] { return Text(text).tag("t").frame(50, 200); });
    // Only the width is opened; the height of 200 is still proposed. The text may therefore reach
    // beyond its 50-point frame.
    Stage fixed([&] { return Text(text).fixedSize(true, false).tag("t").frame(50, 200); });
    EXPECT_LE(frameOf(wrapped, "t").width(), 50);
    // The same words in 50 points need more lines, hence more height.
    EXPECT_GT(frameOf(wrapped, "t").height(), frameOf(fixed, "t").height());
    EXPECT_GT(frameOf(fixed, "t").width(), 50);
}

TEST_F(LayoutTest, WingsLeaveEqualShares) {
    // Two unbounded wings around a fixed gap in 300 points with 14-point padding: 110 each.
    Stage stage(
        [] {
            // Padding leaves 300 - 28 = 272. The gap cannot stretch, so it is served first and
            // takes 52 of its share of 90.7; the wings then split 220. An infinite maximum makes
            // each as wide as its offer, whatever its text.
            return HStack({Text("L")
                               .frame(Frame{.maxWidth = infinity, .alignment = Alignment::leading})
                               .tag("l"),
                           View(Color::clear()).frame(52, unset),
                           Text("R")
                               .frame(Frame{.maxWidth = infinity, .alignment = Alignment::trailing})
                               .tag("r")},
                          0)
                .padding(horizontal, 14)
                .frame(Frame{.maxHeight = infinity});
        },
        QSizeF(300, 40));
    EXPECT_DOUBLE_EQ(frameOf(stage, "l").left(), 14);
    EXPECT_DOUBLE_EQ(frameOf(stage, "l").width(), 110);
    // The outer frame grows to the proposed 40, so the row's middle lies at 20.
    EXPECT_DOUBLE_EQ(frameOf(stage, "l").center().y(), 20) << "centred in the unbounded height";
    EXPECT_DOUBLE_EQ(frameOf(stage, "r").left(), 14 + 110 + 52);
}

TEST_F(LayoutTest, FirstBaselineAlignsTextsOfDifferentSizes) {
    // Taken from the font itself and not from the layout under test: a text's top plus its ascent
    // is its first baseline.
    const double bigAscent = QFontMetricsF(qfont(Font::system(30), 30)).ascent();
    const double smallAscent = QFontMetricsF(qfont(Font::system(11), 11)).ascent();
    struct Case {
        const char* name;
        std::function<View()> body;
    };
    const Case cases[] = {
        {"two texts",
         [] {
             return HStack({Text("Big").font(Font::system(30)).tag("big"),
                            Text("small").font(Font::system(11)).tag("small")},
                           4, VAlign::firstBaseline);
         }},
        {"the text of a nested stack after a taller picture",
         [] {
             // The circle comes first but holds no text, so the nested row must take its baseline
             // from the small text and not from the circle's bottom edge.
             return HStack({HStack({Fill(Shape::circle(), Color::white()).frame(50, 50),
                                    Text("small").font(Font::system(11)).tag("small")}),
                            Text("Big").font(Font::system(30)).tag("big")},
                           4, VAlign::firstBaseline);
         }},
        {"a padded text in a vertical stack",
         [] {
             // The tag is inside the padding, so the small text's frame already starts below the 6
             // points at the top; its baseline must reach the outer row through both the padding
             // and the column.
             return HStack({VStack({Text("small").font(Font::system(11)).tag("small").padding(6),
                                    View(Color::white()).frame(10, 40)}),
                            Text("Big").font(Font::system(30)).tag("big")},
                           4, VAlign::firstBaseline);
         }},
    };
    for (const auto& c : cases) {
        Stage stage(c.body);
        EXPECT_NEAR(frameOf(stage, "big").top() + bigAscent, frameOf(stage, "small").top() + smallAscent, 0.01)
            << c.name;
    }
}

TEST_F(LayoutTest, PreferencesFlowBackAndGeometryIsRead) {
    // Starts from 0 and keeps the larger of two values, so of the 30 and 50 set below, 50 must
    // arrive.
    const PreferenceKey key{"h", 0, [](double a, double b) { return std::max(a, b); }};
    double reported = -1;
    QRectF seen;
    Stage stage([&] {
        return VStack(
                   {View(Color::white()).frame(10, 30).preference(key, 30),
                    View(Color::white()).frame(10, 50).preference(key, 50).onGeometry([&](const QRectF& r) {
                        seen = r;
                    })},
                   0)
            .onPreferenceChange(key, [&](double v) { reported = v; });
    });
    // The origin moves after the stage is built, so the geometry callback has to run after the
    // move for the last check to hold: y is 200 plus the first child's 30.
    stage.setOrigin(QPointF(100, 200));
    EXPECT_EQ(reported, 50);
    EXPECT_EQ(seen, QRectF(100, 230, 10, 50));
}

TEST_F(LayoutTest, AMeasuredHeightFlowsBackIntoTheModel) {
    // The pattern of fitted panels: content reads its own height and the model sizes the frame from it.
    const PreferenceKey key{"measured", 0, [](double a, double b) { return std::max(a, b); }};
    // Starting at 0, the outer frame is first 1 point tall and gets its real height only after the
    // content has reported.
    double measured = 0;
    int writes = 0;
    Stage stage([&] {
        // The reader behind the padded view is offered that view's size, so it reports 120 + 18 =
        // 138, whatever height the outer frame has at the time.
        return View(Color::white())
            .frame(50, 120)
            .padding(bottomEdge, 18)
            .background(
                GeometryReader([&](QSizeF s) { return View(Color::clear()).preference(key, s.height()); }))
            .fixedSize(false, true)
            .onPreferenceChange(key,
                                [&](double h) {
                                    // Ends the cycle: once 138 is stored, the next report differs
                                    // by 0 and writes nothing. Without this test every report
                                    // would cause another change.
                                    if (std::abs(h - measured) <= 0.5) return;
                                    ++writes;
                                    // Called before the value is written, as with the other model
                                    // changes in these tests.
                                    noteChange();
                                    measured = h;
                                })
            .frame(50, std::max(1.0, measured), Alignment::top)
            .tag("island");
    });
    EXPECT_EQ(measured, 138);
    EXPECT_EQ(frameOf(stage, "island").height(), 138) << "the extra pass ran within the same update";
    // A second write would mean that the height had not settled after the first report.
    EXPECT_EQ(writes, 1);
}

TEST_F(LayoutTest, RelativeOffsetsMoveByFractionsOfTheViewsOwnSize) {
    double f = -0.5;
    Stage stage([&] {
        // Both offsets add up: x is -0.5 * 40 + 10 = -10, y is 0.5 * 20 = 10. The order matters,
        // as the fractions are taken of the 40 by 20 view and not of the outer frame.
        return View(Color::white())
            .frame(40, 20)
            .tag("v")
            .relativeOffset(f, 0.5)
            .offset(10, 0)
            .frame(200, 100, Alignment::topLeading);
    });
    EXPECT_EQ(frameOf(stage, "v"), QRectF(-10, 10, 40, 20));
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        f = 1.5;
    });
    // Halfway the fraction is 0.5, so x is 20 + 10 = 30.
    advance(0.5);
    EXPECT_NEAR(frameOf(stage, "v").x(), 30, 1) << "halfway from -0.5 to 1.5 widths";
    // 1.1 seconds have passed in all, more than the animation lasts, so the frame must be exact:
    // 1.5 * 40 + 10 = 70.
    advance(0.6);
    EXPECT_EQ(frameOf(stage, "v"), QRectF(70, 10, 40, 20));
}

TEST_F(LayoutTest, FramesOnTheirWayKeepGoingWhenADelayedChangeMovesThem) {
    bool wide = false, more = false;
    Stage stage([&] {
        std::vector<View> rows;
        // Put in above the box, this row moves it down by 5. The ids let the box be matched with
        // itself although its index changes from 0 to 1.
        if (more) rows.push_back(View(Color::black()).frame(5, 5).id(QStringLiteral("mark")));
        rows.push_back(
            ZStack({View(Color::white()).tag("fill")}).frame(wide ? 200 : 100, 20).id(QStringLiteral("box")));
        return VStack(std::move(rows), 0).frame(300, 100, Alignment::topLeading);
    });
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        wide = true;
    });
    advance(0.2);
    clock.advance(0.004);  // between two frames
    ostrel::drainMainQueue();
    // Comes while the width is still growing. The delay must hold back neither the width's own
    // animation nor the move down that the new row causes.
    withAnimation(Animation::linear(1).delay(1), [&] {
        noteChange();
        more = true;
    });
    advance(0.3);
    // About half a second of the first animation has passed, so the width is near 100 + 0.5 * 100.
    EXPECT_NEAR(frameOf(stage, "fill").width(), 150, 3) << "the width goes on with its own animation";
    // After 0.3 of a second the linear move of 5 points has come about 1.5; with the delay applied
    // it would still be 0.
    EXPECT_GT(frameOf(stage, "fill").top(), 0.5) << "the move down starts at once";
    advance(1.5);
    // Both animations are over, so the frame must match the layout exactly: below the 5-point row
    // and 200 wide.
    EXPECT_EQ(frameOf(stage, "fill"), QRectF(0, 5, 200, 20));
}

}  // namespace
}  // namespace kit
