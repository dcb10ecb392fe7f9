// Hit testing and gestures from synthetic pointer, key, text and drop streams.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

// Drives stages with synthetic pointer, wheel, key, input-method and file-drop events and checks
// which handlers ran and what they received. A test builds a Stage from a lambda returning the
// view tree; that lambda and the handlers capture locals by reference, so a test can alter what a
// rebuild sees and read the effects. Event calls take points in stage coordinates. State changed
// outside an event goes through noteChange, then the write, then a drain of the main queue, which
// rebuilds the tree. Where timing matters, the virtual clock is moved directly or through advance,
// which also runs queued work.
class InputTest : public testing::KitTest {};

// Four 40-point cells sit side by side without spacing, so x picks the cell: 0 to 40 is the
// circle, 40 to 80 the stacked pair, 80 to 120 the clear fill and 120 to 160 the clear fill with a
// content shape.
TEST_F(InputTest, HitTestingHonoursClipsFlagsAndContentShapes) {
    std::vector<QString> tapped;
    // The name is captured by value because the returned handler outlives this call; the list is
    // captured by reference so that all handlers append to the same one.
    auto tap = [&](const QString& name) { return [&, name] { tapped.push_back(name); }; };
    Stage stage([&] {
        return HStack(
            {// A square clipped to a circle: its corners take no taps.
             View(Color::white()).frame(40, 40).clipShape(Shape::circle()).onTapGesture(tap("circle")),
             // Not hit-testable: taps pass to what is behind.
             ZStack({View(Color::white()).onTapGesture(tap("under")),
                     View(Color::white()).onTapGesture(tap("over")).allowsHitTesting(false)})
                 .frame(40, 40),
             // Clear fills take nothing, unless a content shape says so.
             View(Color::clear()).frame(40, 40).onTapGesture(tap("clear")),
             View(Color::clear()).frame(40, 40).contentShape(Shape::rectangle()).onTapGesture(tap("shaped"))},
            0);
    });
    // A null expectation means that no handler may run. The point (2, 2) is about 25 points from
    // the circle's centre at (20, 20), beyond its radius of 20, though still inside the square
    // frame.
    const struct {
        QPointF at;
        const char* expected;
    } cases[] = {{{20, 20}, "circle"},
                 {{2, 2}, nullptr},
                 {{60, 20}, "under"},
                 {{100, 20}, nullptr},
                 {{140, 20}, "shaped"}};
    for (const auto& c : cases) {
        // Clearing first makes the comparison cover this tap alone, so a second handler firing for
        // the same point would also fail the case.
        tapped.clear();
        stage.pointerDown(c.at);
        stage.pointerUp(c.at);
        if (c.expected)
            EXPECT_EQ(tapped, std::vector<QString>{c.expected}) << c.at.x();
        else
            EXPECT_TRUE(tapped.empty()) << c.at.x();
    }
}

// Red comes first in the stack and would normally lie beneath blue. Its z index of 1 lifts it, and
// the test checks both the tap and the pixel so that hit order and paint order cannot drift apart.
TEST_F(InputTest, TheHighestZIndexTakesTheTap) {
    std::vector<QString> tapped;
    Stage stage([&] {
        return ZStack({View(Color::rgb(1, 0, 0)).frame(40, 40).onTapGesture([&] { tapped.push_back("red"); }).zIndex(1),
                       View(Color::rgb(0, 0, 1)).frame(40, 40).onTapGesture([&] { tapped.push_back("blue"); })});
    });
    stage.pointerDown({20, 20});
    stage.pointerUp({20, 20});
    EXPECT_EQ(tapped, std::vector<QString>{"red"});
    EXPECT_EQ(stage.image(1).pixelColor(20, 20), QColor(255, 0, 0)) << "drawn on top as well";
}

// The 40-point square is centred in 100 points, so its layout frame spans 30 to 70 while the
// half-size drawing spans 40 to 60. A hit test that ignored the scale would accept a tap at 35.
TEST_F(InputTest, ScaledViewsAreHitWhereTheyAreDrawn) {
    int taps = 0;
    Stage stage([&] {
        return View(Color::white())
            .frame(40, 40)
            .onTapGesture([&] { ++taps; })
            .scaleEffect(0.5)
            .frame(100, 100);
    });
    stage.pointerDown({35, 35});  // inside the layout frame, outside the drawn half-size square
    stage.pointerUp({35, 35});
    EXPECT_EQ(taps, 0);
    stage.pointerDown({50, 50});
    stage.pointerUp({50, 50});
    EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, DragNeedsItsMinimumDistanceAndPredictsTheEnd) {
    std::vector<DragValue> changes;
    std::optional<DragValue> ended;
    int taps = 0;
    // The gesture is captured by reference, so it is declared before the stage and outlives it,
    // and its callbacks are filled in before the stage is built.
    DragGesture drag;
    drag.minimumDistance = 10;
    drag.onChanged = [&](const DragValue& v) { changes.push_back(v); };
    drag.onEnded = [&](const DragValue& v) { ended = v; };
    Stage stage(
        [&] { return View(Color::white()).frame(200, 200).onTapGesture([&] { ++taps; }).gesture(drag); });
    // A non-zero origin makes local and global points differ: a drag that reported global
    // coordinates would end at x 1050 instead of 50.
    stage.setOrigin({1000, 0});
    stage.pointerDown({50, 50});
    stage.pointerMove({50, 55});
    EXPECT_TRUE(changes.empty()) << "5 points is below the minimum distance";
    // 100 points per 0.1 s downward: velocity 1000 pt/s, prediction 500 points ahead.
    for (int i = 1; i <= 10; ++i) {
        // The clock moves before each event, so the samples are 10 ms and 10 points apart. Without
        // time between them there would be no meaningful velocity to predict from.
        clock.advance(0.01);
        stage.pointerMove({50, 55 + 10.0 * i});
    }
    // The release keeps the pace of the moves. The window matters too: averaging from the press
    // would give 115 points in 0.11 s, about 1045 pt/s, and miss the expected prediction.
    clock.advance(0.01);
    stage.pointerUp({50, 165});
    // The assertion ends the test here if the drag never finished, because the lines below
    // dereference the optional.
    ASSERT_TRUE(ended);
    EXPECT_EQ(taps, 0) << "a recognised drag cancels the tap";
    // Translation counts from the press at y 50, not from where the minimum distance was passed:
    // 165 - 50 = 115.
    EXPECT_EQ(ended->translation, QPointF(0, 115));
    EXPECT_EQ(ended->location, QPointF(50, 165)) << "local coordinates";
    // The last 80 ms moved 80 points: 1000 pt/s, times 0.5 s ahead.
    EXPECT_NEAR(ended->predictedEndTranslation.y(), 115 + 500, 1e-6);
    EXPECT_EQ(ended->predictedEndTranslation.x(), 0);
}

TEST_F(InputTest, GlobalDragRunsWithTheButtonsInside) {
    std::vector<DragValue> outer;
    int pressedDraws = 0, clicks = 0;
    DragGesture drag;
    // With no minimum distance the press alone reports a change, which is why the outer drag has a
    // value before the pointer moves.
    drag.minimumDistance = 0;
    drag.space = CoordinateSpace::global;
    drag.onChanged = [&](const DragValue& v) { outer.push_back(v); };
    Stage stage([&] {
        return ZStack({Button(
                          View(Color::white()).frame(40, 40), [&] { ++clicks; },
                          [&](const View& label, bool pressed) {
                              // The style callback runs whenever the label is built, so this
                              // counts builds in the pressed state. The count is read without
                              // draining the queue, which requires the rebuild to happen within
                              // pointerDown.
                              if (pressed) ++pressedDraws;
                              return label.scaleEffect(pressed ? 0.9 : 1);
                          })})
            .frame(200, 200)
            .simultaneousGesture(drag);
    });
    stage.setOrigin({10, 20});
    stage.pointerDown({100, 100});
    EXPECT_EQ(pressedDraws, 1) << "pressed style drawn at once";
    ASSERT_FALSE(outer.empty());
    // Stage point (100, 100) plus the origin (10, 20) gives the global location.
    EXPECT_EQ(outer.back().location, QPointF(110, 120));
    stage.pointerUp({101, 100});
    EXPECT_EQ(clicks, 1) << "the simultaneous drag leaves the button its click";
}

// Padding puts the view at 20 to 60 on both axes. The four points are outside, inside, inside and
// outside, so the handler hears one entry and one exit; moving within the view repeats nothing.
TEST_F(InputTest, HoverEntersAndLeaves) {
    std::vector<bool> seen;
    Stage stage([&] {
        return View(Color::white()).frame(40, 40).onHover([&](bool in) { seen.push_back(in); }).padding(20);
    });
    stage.hover({5, 5});
    stage.hover({30, 30});
    stage.hover({35, 35});
    stage.hover({75, 75});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, HoverFollowsViewsThatLayoutMovesUnderAStillPointer) {
    double gap = 0;
    std::vector<bool> seen;
    Stage stage([&] {
        return VStack({View(Color::white()).frame(40, gap), View(Color::white()).frame(40, 40).onHover([&](bool in) {
                           seen.push_back(in);
                       })},
                      0);
    });
    stage.hover({20, 20});
    EXPECT_EQ(seen, std::vector<bool>{true});
    // The rebuild runs at the drain, so it sees the gap written after this call. The hover view
    // then moves from 0 to 40 down to 100 to 140, and its exit must be reported with no new
    // pointer event.
    noteChange();
    gap = 100;
    ostrel::drainMainQueue();
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "the view moved away from the pointer";
}

// Both halves destroy the stage from a callback that the stage itself is running, first during a
// rebuild and then during a press. After such a callback returns, the stage's code may not touch
// its members.
TEST_F(InputTest, AStageRemovedByItsOwnHookOrDragHandlerStopsThere) {
    bool close = false;
    std::unique_ptr<Stage> stage;
    stage = std::make_unique<Stage>([&] { return View().onChange(close, [&] { stage.reset(); }); });
    noteChange();
    close = true;
    ostrel::drainMainQueue();
    EXPECT_EQ(stage, nullptr);

    DragGesture drag;
    drag.minimumDistance = 0;
    drag.onChanged = [&](const DragValue&) { stage.reset(); };
    stage = std::make_unique<Stage>([&] { return View(Color::white()).frame(50, 50).gesture(drag); });
    // The handler empties the owning pointer during pointerDown, so this raw pointer dangles once
    // the call returns and must not be used again.
    Stage* raw = stage.get();
    raw->pointerDown({10, 10});
    EXPECT_EQ(stage, nullptr);
}

TEST_F(InputTest, TooltipsShowAfterARestAndHideOnLeaving) {
    std::vector<QString> shown;
    Stage stage([&] {
        return HStack({View(Color::white()).frame(40, 40).tooltip("Copy"), View(Color::white()).frame(40, 40)}, 0);
    });
    stage.showTooltip = [&](const QString& text, QPointF) { shown.push_back(text); };
    stage.hover({20, 20});
    // The two waits bracket the delay: nothing may show at 0.3 s, and the tooltip must have shown
    // by 0.7 s.
    advance(0.3);
    EXPECT_TRUE(shown.empty()) << "not before the pointer rests";
    advance(0.4);
    EXPECT_EQ(shown, std::vector<QString>{"Copy"});
    stage.hover({60, 20});
    EXPECT_EQ(shown, (std::vector<QString>{"Copy", ""})) << "hidden when the pointer leaves the view";
    // Entering again makes a second tooltip due. The press comes before any time passes, so
    // waiting a full second, longer than the delay, must leave the list at two entries.
    stage.hover({20, 20});
    stage.pointerDown({20, 20});
    stage.pointerUp({20, 20});
    advance(1);
    EXPECT_EQ(shown.size(), 2u) << "a press cancels the tooltip that was due";
}

TEST_F(InputTest, ContextMenuAndScroll) {
    std::vector<QString> shown;
    // Starting at -1 tells a reader that was never called apart from one that reported a top of 0.
    double firstRowTop = -1;
    Stage stage([&] {
        std::vector<View> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back(View(Color::white()).frame(50, 20).tag(QString::number(i)));
        rows[0] = rows[0].onGeometry([&](const QRectF& g) { firstRowTop = g.top(); });
        return ScrollView(VStack(rows, 0)).frame(50, 100).contextMenu({{"Copy", [] {}}, {"Delete", [] {}}});
    });
    stage.showMenu = [&](const std::vector<MenuItem>& items, QPointF) {
        for (const auto& i : items) shown.push_back(i.title);
    };
    stage.pointerDown({10, 10}, Qt::RightButton);
    EXPECT_EQ(shown, (std::vector<QString>{"Copy", "Delete"}));
    EXPECT_EQ(firstRowTop, 0);
    // Twenty rows of 20 points make 400 points of content in a 100-point viewport, so the offset
    // can reach 300. A wheel of -60 brings row 3, laid out at 60, to the top; -1000 is clamped to
    // 300, which puts the last row's bottom at 400 - 300 = 100.
    stage.wheel({10, 10}, -60);
    EXPECT_EQ(stage.query("3")->global.top(), 0);
    EXPECT_EQ(firstRowTop, -60) << "geometry readers inside the content follow the scroll";
    stage.wheel({10, 10}, -1000);
    EXPECT_EQ(stage.query("19")->global.bottom(), 100) << "scrolling stops at the end";
}

TEST_F(InputTest, HorizontalScrollersTakeEitherWheel) {
    Stage stage([&] {
        std::vector<View> cells;
        for (int i = 0; i < 10; ++i) cells.push_back(View(Color::white()).frame(50, 20).tag(QString::number(i)));
        return ScrollView(HStack(cells, 0), Axis::horizontal).frame(100, 20);
    });
    // The vertical delta scrolls this horizontal view by 60, taking cell 1 from 50 to -10. The
    // separate horizontal delta of 40 then brings it back to 30. Content is 500 points wide, so
    // the offset stops at 400 and the last cell ends at 100.
    stage.wheel({10, 10}, -60);
    EXPECT_EQ(stage.query("1")->global.left(), -10);
    stage.wheel({10, 10}, 0, 40);
    EXPECT_EQ(stage.query("1")->global.left(), 30);
    stage.wheel({10, 10}, -10000);
    EXPECT_EQ(stage.query("9")->global.right(), 100);
}

TEST_F(InputTest, TextFieldEditsSubmitsAndEscapes) {
    auto text = std::make_shared<Box<QString>>(QString());
    auto focus = std::make_shared<Box<bool>>(false);
    int submits = 0, escapes = 0;
    Stage stage([&] {
        return TextField(text, "Search", {focus, [&] { ++submits; }, [&] { ++escapes; }})
            .frame(200, 20)
            .tag("field");
    });
    EXPECT_FALSE(stage.key(Qt::Key_A, Qt::NoModifier, "a")) << "no focus, no typing";
    stage.pointerDown({10, 10});
    stage.pointerUp({10, 10});
    EXPECT_TRUE(focus->v());
    EXPECT_TRUE(stage.wantsTextInput());
    stage.key(Qt::Key_H, Qt::NoModifier, "h");
    stage.key(Qt::Key_I, Qt::NoModifier, "i");
    // Input-method text is inserted at the caret like typed text. Backspace removes it again, Left
    // puts the caret between h and i, and x lands there, giving "hxi".
    stage.inputMethod(QStringLiteral("é"));
    stage.key(Qt::Key_Backspace);
    stage.key(Qt::Key_Left);
    stage.key(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(text->v(), "hxi");
    EXPECT_EQ(stage.query("field")->text, "hxi");
    stage.key(Qt::Key_Return);
    stage.key(Qt::Key_Escape);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(escapes, 1);
    // Return and Escape have left the focus in place, so the field still receives keys. Select-all
    // makes the next character replace the whole text.
    stage.key(Qt::Key_A, Qt::ControlModifier);
    stage.key(Qt::Key_Z, Qt::NoModifier, "z");
    EXPECT_EQ(text->v(), "z");
    // The caret and deletion step over a whole character, not half of a surrogate pair.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    stage.inputMethod(face);
    // Left must cross both UTF-16 halves in one step; then Delete removes the character after the
    // caret, and below Backspace removes the one before it. Stopping midway would leave half a
    // pair beside the z.
    stage.key(Qt::Key_Left);
    stage.key(Qt::Key_Delete);
    EXPECT_EQ(text->v(), "z");
    stage.inputMethod(face);
    stage.key(Qt::Key_Backspace);
    EXPECT_EQ(text->v(), "z");
}

TEST_F(InputTest, AClickInAFieldIsNotATapOfWhatHoldsIt) {
    auto text = std::make_shared<Box<QString>>(QString());
    int taps = 0, drags = 0;
    DragGesture drag;
    drag.onChanged = [&](const DragValue&) { ++drags; };
    Stage stage([&] {
        return VStack({TextField(text, "Reply").frame(200, 20), View(Color::white()).frame(200, 20)}, 0)
            .onTapGesture([&] { ++taps; })
            .gesture(drag);
    });
    stage.pointerDown({10, 10});
    stage.pointerUp({10, 10});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(stage.wantsTextInput());
    stage.pointerDown({10, 30});
    stage.pointerUp({10, 30});
    EXPECT_EQ(taps, 1) << "beside the field the tap is the holder's";
    // The press lands on the field, whose click belongs to the field, but the 30-point move turns
    // it into the holder's drag. The number of change reports is not fixed, so the check only asks
    // for more than none.
    stage.pointerDown({10, 10});
    stage.pointerMove({10, 40});
    stage.pointerUp({10, 40});
    EXPECT_GT(drags, 0) << "a drag that starts on the field still moves what holds it";
}

TEST_F(InputTest, FocusFromCodeKeyHandlersAndModelBindings) {
    // The field edits a plain model value through a getter and a setter.
    QString query;
    bool focused = false;
    std::vector<int> handled;
    // The setter announces the change before writing, the same order the tests use for plain
    // variables, so edits made by the field rebuild the stage as well.
    const Binding<QString> text([&] { return query; }, [&](QString v) {
        noteChange();
        query = std::move(v);
    });
    const Binding<bool> focus([&] { return focused; }, [&](bool v) {
        noteChange();
        focused = v;
    });
    Stage stage([&] {
        TextFieldOptions options;
        options.focus = focus;
        options.onKey = [&](int key, Qt::KeyboardModifiers) {
            // Returning false passes the key on to the field's own editing, which is how the h
            // below still gets typed; returning true consumes it.
            if (key != Qt::Key_Down && key != Qt::Key_Up) return false;
            handled.push_back(key);
            return true;
        };
        return TextField(text, "Search", options).frame(200, 20).onAppear([&] { focus.set(true); });
    });
    EXPECT_TRUE(stage.wantsTextInput()) << "focus set in onAppear takes the keyboard";
    stage.key(Qt::Key_H, Qt::NoModifier, "h");
    EXPECT_EQ(query, "h");
    EXPECT_TRUE(stage.key(Qt::Key_Down));
    EXPECT_TRUE(stage.key(Qt::Key_Up));
    EXPECT_EQ(handled, (std::vector<int>{Qt::Key_Down, Qt::Key_Up}));
    // Focus set from code takes effect when the queue is drained, unlike a click, which moves it
    // during the event.
    focus.set(false);
    ostrel::drainMainQueue();
    EXPECT_FALSE(stage.wantsTextInput()) << "false gives the keyboard up";
    EXPECT_FALSE(stage.key(Qt::Key_A, Qt::NoModifier, "a"));
    focus.set(true);
    ostrel::drainMainQueue();
    EXPECT_TRUE(stage.wantsTextInput());
    // The point lies far outside the 200 by 20 field. Losing focus this way writes false back
    // through the binding, so the model agrees with the stage without a drain.
    stage.pointerDown({500, 500});
    stage.pointerUp({500, 500});
    EXPECT_FALSE(focused) << "a click elsewhere takes the focus and says so";
}

TEST_F(InputTest, SelectableTextCopiesWhatTheDragCovered) {
    Stage stage([] { return Text("Hello world").font(Font::system(20)).textSelection(true).tag("t"); });
    // The global frame can serve as stage coordinates because this test leaves the origin unset.
    const QRectF f = stage.query("t")->global;
    stage.pointerDown({f.left() + 0.5, f.center().y()});
    // The drag ends a little under halfway along the text, near the boundary after the fifth of
    // eleven characters. The selection outlasts the release, so the copy shortcut can still use
    // it.
    stage.pointerMove({f.left() + f.width() * 0.43, f.center().y()});
    stage.pointerUp({f.left() + f.width() * 0.43, f.center().y()});
    ASSERT_TRUE(stage.key(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello");
    // The clipboard also pastes into a text field, on one line.
    QGuiApplication::clipboard()->setText("two\nlines");
    auto text = std::make_shared<Box<QString>>(QString());
    Stage field([&] { return TextField(text, "").frame(200, 20); });
    field.pointerDown({5, 5});
    field.pointerUp({5, 5});
    field.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->v(), "two lines");
}

TEST_F(InputTest, FilesDropOnTheTargetUnderThePointer) {
    std::vector<bool> targeted;
    QList<QUrl> got;
    Stage stage([&] {
        return VStack({View(Color::white()).frame(50, 50), View(Color::white())
                                                               .frame(50, 50)
                                                               .onDrop(
                                                                   [&](const QList<QUrl>& urls, QPointF) {
                                                                       got = urls;
                                                                       return true;
                                                                   },
                                                                   [&](bool on) { targeted.push_back(on); })},
                      0);
    });
    const QList<QUrl> files = {QUrl::fromLocalFile("/tmp/a.png")};
    // The target fills y 50 to 100. Entering at y 10 is over the plain view and reports nothing;
    // moving to y 60 reports true, and the drop itself ends the targeting with false.
    stage.dragEnter({10, 10}, files);
    EXPECT_TRUE(targeted.empty());
    stage.dragMove({10, 60});
    EXPECT_TRUE(stage.drop({10, 60}));
    EXPECT_EQ(got, files);
    EXPECT_EQ(targeted, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ADropTargetThatItsOwnHandlerRemovesStillTakesTheDrop) {
    bool shown = true;
    QList<QUrl> got;
    Stage stage([&] {
        if (!shown) return View();
        return View(Color::white())
            .frame(50, 50)
            .onDrop(
                [&](const QList<QUrl>& urls, QPointF) {
                    got = urls;
                    return true;
                },
                [&](bool on) {
                    // Only the end of targeting hides the view. That report comes as part of the
                    // drop, so the stage must still deliver the files although the handler has
                    // just taken the target out of the tree.
                    if (on) return;
                    withoutAnimation([&] {
                        noteChange();
                        shown = false;
                    });
                });
    });
    const QList<QUrl> files = {QUrl::fromLocalFile("/tmp/a.png")};
    stage.dragEnter({10, 10}, files);
    EXPECT_TRUE(stage.drop({10, 10}));
    EXPECT_EQ(got, files);
    EXPECT_FALSE(shown);
}

TEST_F(InputTest, DraggingOutStartsAPlatformDrag) {
    QString dragged;
    Stage stage([&] {
        return View(Color::white()).frame(50, 50).onDragOut([] {
            // The view's callback allocates the data and gives up ownership; the startDrag hook
            // receives the pointer and has to delete it.
            auto* m = new QMimeData;
            m->setUrls({QUrl::fromLocalFile("/tmp/shot.png")});
            return m;
        });
    });
    stage.startDrag = [&](QMimeData* data, QPointF) {
        // The path is copied out before the data is deleted. Asking for value(0) yields an empty
        // URL when the list has no entries, so a wrong payload fails the comparison instead of
        // reading out of range.
        dragged = data->urls().value(0).toLocalFile();
        delete data;
    };
    stage.pointerDown({10, 10});
    // A move of 10 points is enough to start the drag, with no release needed.
    stage.pointerMove({20, 10});
    EXPECT_EQ(dragged, "/tmp/shot.png");
}

}  // namespace
}  // namespace kit
