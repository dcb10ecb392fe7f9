// Hover tracking, click-through, parking, satellites, dismissal and focus of the panel, on the
// virtual clock with a fake window and fixed screens.
#include "island/panel/panel.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/platform/panel_window_fake.h"

using namespace ostrel;

namespace {

ScreenInfo plainScreen(QString id = "60", QRectF frame = {0, 0, 1280, 800}) {
    ScreenInfo s;
    s.id = id;
    s.name = "Screen " + id;
    s.frame = frame;
    return s;
}

// The side areas take 663 each of the 1512 points, which leaves 186 in the middle for the notch.
ScreenInfo notchedScreen() {
    ScreenInfo s = plainScreen("7", {0, 0, 1512, 982});
    s.topInset = 32;
    s.leftAreaWidth = 663;
    s.rightAreaWidth = 663;
    return s;
}

// Member order matters. The virtual clock comes first, so the model and the panel are built on it
// and destroyed before it. The panel comes last: makeParts fills window and screens while the
// panel is being initialised, and the panel holds a reference to the model, so it must go before
// the model does.
struct Rig {
    ScopedVirtualTime time;
    Island model;
    QPointF pointer{640, 500};  // Qt coordinates
    RecordingPanelWindow* window;
    FixedScreens* screens;
    std::vector<QJsonObject> sent;
    Panel panel;

    explicit Rig(std::vector<ScreenInfo> list = {plainScreen()})
        : panel(model, QSizeF(760, 740), makeParts(list)) {
        Wire::redirect([this](const QJsonObject& e) { sent.push_back(e); });
        panel.build();
    }
    // The redirect holds this, so it is cleared here, in the destructor's body, while sent still
    // exists.
    ~Rig() { Wire::redirect({}); }

    // Keeps plain pointers to the fakes before ownership moves to the panel, so they are valid as
    // long as the panel is. The pointer function reads the field on each call, so a test moves the
    // mouse by assigning to it.
    Panel::Parts makeParts(std::vector<ScreenInfo> list) {
        auto w = std::make_unique<RecordingPanelWindow>();
        auto s = std::make_unique<FixedScreens>(std::move(list));
        window = w.get();
        screens = s.get();
        return {std::move(w), std::move(s), nullptr, [this] { return pointer; }};
    }
    // Runs the 60 Hz passes for the given time.
    void run(double seconds) { time.advance(seconds); }
};

}  // namespace

TEST(Panel, HangsFromTheTopCentreOfTheChosenScreen) {
    Rig rig;
    // (1280 - 760) / 2 = 260 from the left, flush with the top edge.
    EXPECT_EQ(rig.window->frame, QRect(260, 0, 760, 740));
    EXPECT_FALSE(rig.model.hasNotch);
    EXPECT_EQ(rig.model.notchW, 180);
    EXPECT_EQ(rig.model.notchH, 24);  // no top bar
    EXPECT_TRUE(rig.window->clickThrough);
}

TEST(Panel, PicksTheNotchedScreenOrTheChosenOneAndReportsTheList) {
    Rig rig({plainScreen("60"), notchedScreen()});
    rig.panel.rescreen();
    ASSERT_FALSE(rig.sent.empty());
    QJsonObject e = rig.sent.back();
    EXPECT_EQ(e["e"], "screens");
    EXPECT_EQ(e["on"], "7");
    QJsonArray list = e["list"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject()["notch"], false);
    EXPECT_EQ(list[1].toObject()["notch"], true);
    EXPECT_TRUE(rig.model.hasNotch);
    EXPECT_EQ(rig.model.notchW, 186);
    EXPECT_EQ(rig.model.notchH, 32);

    rig.model.display = "60";
    ScreenInfo barred = plainScreen("60");
    barred.barThickness = 28;
    // No rescreen call here: the new list itself must bring the panel round once the main queue
    // has been drained.
    rig.screens->set({barred, notchedScreen()});
    drainMainQueue();
    EXPECT_EQ(rig.sent.back()["on"], "60");
    EXPECT_FALSE(rig.model.hasNotch);
    EXPECT_EQ(rig.model.notchH, 28);

    rig.model.display = "99";  // not connected: the automatic rule
    rig.panel.rescreen();
    EXPECT_EQ(rig.sent.back()["on"], "7");
}

TEST(Panel, NarrowNotchAreaIsAtLeast120) {
    ScreenInfo s = notchedScreen();
    // 1512 - 2 * 720 leaves 72 points, so the lower bound of 120 applies.
    s.leftAreaWidth = s.rightAreaWidth = 720;
    Rig rig({s});
    EXPECT_EQ(rig.model.notchW, 120);
}

TEST(Panel, HoverOpensAfterARestAndClosesAfterLeaving) {
    Rig rig;
    rig.pointer = {640, 10};  // on the idle pill
    // One pass over the pill is not yet a rest; the second one opens it.
    rig.run(1.0 / 60);
    EXPECT_FALSE(rig.model.hover);
    rig.run(1.0 / 60);
    EXPECT_TRUE(rig.model.hover);
    EXPECT_FALSE(rig.window->clickThrough);

    // A quick trip away and back keeps it open.
    rig.pointer = {640, 600};
    rig.run(0.1);
    rig.pointer = {640, 10};
    rig.run(1.0 / 60);
    EXPECT_TRUE(rig.model.hover);

    // The wait for closing starts over on this second trip. Had the earlier 0.1 s been kept, the
    // total after the next run would be 0.2 s and the island would already be closed, since 0.15 s
    // is enough below.
    rig.pointer = {640, 600};
    rig.run(0.1);
    EXPECT_TRUE(rig.model.hover);
    rig.run(0.05);
    EXPECT_FALSE(rig.model.hover);
    EXPECT_TRUE(rig.window->clickThrough);
}

TEST(Panel, NeverClosesSoonerThanItOpenedOrWhileTyping) {
    Rig rig;
    rig.pointer = {640, 10};
    rig.run(2.0 / 60);
    ASSERT_TRUE(rig.model.hover);
    rig.model.typing = true;
    // A full second away is far past the usual closing wait, so it is the typing that holds the
    // island open.
    rig.pointer = {640, 600};
    rig.run(1);
    EXPECT_TRUE(rig.model.hover);
    rig.model.typing = false;
    rig.run(0.15);
    EXPECT_FALSE(rig.model.hover);
}

TEST(Panel, TouchesClickThroughOnlyOnAChange) {
    Rig rig;
    // Taken after the build, so writes made during start-up do not count.
    int writes = rig.window->clickThroughWrites;
    rig.run(1);
    EXPECT_EQ(rig.window->clickThroughWrites, writes);
    rig.pointer = {640, 10};
    rig.run(1);
    EXPECT_EQ(rig.window->clickThroughWrites, writes + 1);
    rig.model.dragOver = true;  // files dragged: the whole panel keeps the pointer
    rig.pointer = {640, 600};
    rig.run(1);
    EXPECT_FALSE(rig.window->clickThrough);
}

TEST(Panel, PopUpUnderARestingPointerIsParked) {
    Rig rig;
    NoteInfo n;
    n.key = "k";
    n.app = "Chat";
    n.title = "Hi";
    n.text = "there";
    rig.pointer = {640, 45};  // inside the island's zone, below the notch rectangle
    rig.model.showNote(n);
    // Twelve passes, where two are enough to open the idle pill: a note that appears under a
    // pointer at rest must not open by itself.
    rig.run(0.2);
    ASSERT_EQ(rig.model.mode(), Mode::note);
    EXPECT_FALSE(rig.model.hover);
    rig.pointer = {640, 5};  // onto the notch itself
    rig.run(2.0 / 60);
    EXPECT_TRUE(rig.model.hover);
}

TEST(Panel, EscapeAndClicksOutsideDismissOnceWhenDismissable) {
    Rig rig;
    rig.model.openSearch();
    ASSERT_TRUE(rig.model.dismissable());
    EXPECT_FALSE(rig.panel.ownClick({640, 10}));  // inside the island
    EXPECT_TRUE(rig.model.searchOpen);
    EXPECT_TRUE(rig.panel.ownClick({100, 700}));
    EXPECT_FALSE(rig.model.searchOpen);
    EXPECT_FALSE(rig.panel.ownEscape());  // nothing left to dismiss: the key goes on
}

TEST(Panel, TakingTheKeysTurnsOffClickThroughAndGivesThemBack) {
    Rig rig;
    rig.panel.takeKeys(true);
    EXPECT_TRUE(rig.window->hasKeys);
    // Checked without running a pass: takeKeys must let clicks in at once.
    EXPECT_FALSE(rig.window->clickThrough);
    rig.run(0.1);  // the fresh pass after focus: the pointer is far away
    EXPECT_TRUE(rig.window->clickThrough);
    rig.panel.takeKeys(false);
    EXPECT_FALSE(rig.window->hasKeys);
}
