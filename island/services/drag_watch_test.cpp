// The drop zone against a drag offer and a pointer moved by hand, on the virtual clock.
#include "island/services/drag_watch.h"

#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {

class HandDrags : public FileDrags {
public:
    quint64 changeCount() override { return count; }
    QStringList types() override { return offered; }

    // The button goes down, then a program starts a drag with these types.
    void begin(const QStringList& types) {
        onPress();
        offered = types;
        ++count;
    }
    void moveTo(double x, double y) { onDrag(QPointF(x, y)); }

    quint64 count = 0;
    QStringList offered;
};

const QStringList kFiles{"x-special/gnome-copied-files", "text/uri-list"};
const QRectF kScreen(0, 0, 1280, 800);  // Qt's coordinates: the middle at x 640, the top at y 0

// A watcher on its own model, drags and screen.
struct Rig {
    explicit Rig(std::optional<QRectF> frame = kScreen)
        : screen(frame), watch(m, {drags, [this] { return screen; }, [this] { ++accepted; }}) {
        watch.start();
    }
    Island m;
    HandDrags drags;
    std::optional<QRectF> screen;
    int accepted = 0;
    DragWatch watch;
};

TEST_F(ModelTest, DropZoneOpensNearTheTopMiddleAndClosesWellBelowIt) {
    struct Case {
        const char* name;
        std::optional<QRectF> screen;
        std::vector<QPointF> path;
        bool open;
    };
    const QRectF second(1280, 200, 1920, 1080);  // middle at x 2240, top at y 200
    const std::vector<Case> cases{
        {"100 below, 200 left of the middle", kScreen, {{440, 100}}, true},
        {"400 from the middle", kScreen, {{240, 100}}, false},
        {"220 below is outside", kScreen, {{640, 220}}, false},
        {"open, then down to 250", kScreen, {{640, 100}, {640, 250}}, true},
        {"open, then down to 330", kScreen, {{640, 100}, {640, 330}}, false},
        {"open, then far aside at the same depth", kScreen, {{640, 100}, {100, 100}}, true},
        {"near a second screen's own top middle", second, {{2440, 300}}, true},
        {"400 from a second screen's middle", second, {{1840, 300}}, false},
        {"no screen", std::nullopt, {{640, 100}}, false},
    };
    for (const Case& c : cases) {
        Rig rig(c.screen);
        rig.drags.begin(kFiles);
        for (QPointF p : c.path) rig.drags.moveTo(p.x(), p.y());
        EXPECT_EQ(rig.m.dragOver.get(), c.open) << c.name;
        if (c.open) {
            EXPECT_EQ(rig.accepted, 1) << c.name;  // opening lets the drop land on the panel
        }
    }
}

TEST_F(ModelTest, DropZoneOpensOnlyForFilesDraggedAfterThePressWhileSearchIsClosed) {
    Rig rig;
    rig.drags.begin({"text/plain", "UTF8_STRING"});  // a text selection
    rig.drags.moveTo(640, 100);
    EXPECT_FALSE(rig.m.dragOver);

    rig.drags.offered = kFiles;
    ++rig.drags.count;
    rig.drags.onPress();  // this offer came before the button went down
    rig.drags.moveTo(640, 100);
    EXPECT_FALSE(rig.m.dragOver);

    rig.m.searchOpen = true;
    rig.drags.begin(kFiles);
    rig.drags.moveTo(640, 100);
    EXPECT_FALSE(rig.m.dragOver);
    EXPECT_EQ(rig.accepted, 0);

    rig.m.searchOpen = false;
    rig.drags.moveTo(640, 100);
    EXPECT_TRUE(rig.m.dragOver);
    EXPECT_EQ(rig.accepted, 1);
}

TEST_F(ModelTest, DropZoneClosesShortlyAfterTheReleaseAndClearsTheDropTarget) {
    Rig rig;
    rig.drags.begin(kFiles);
    rig.drags.moveTo(640, 100);
    rig.m.dropTarget = QStringLiteral("phone");
    rig.drags.onRelease();
    advance(0.39);
    EXPECT_TRUE(rig.m.dragOver);
    advance(0.01);
    EXPECT_FALSE(rig.m.dragOver);
    EXPECT_EQ(rig.m.dropTarget.get(), "");

    rig.m.dropTarget = QStringLiteral("shelf");  // a release with the zone closed changes nothing
    rig.drags.onRelease();
    advance(1);
    EXPECT_EQ(rig.m.dropTarget.get(), "shelf");
}

}  // namespace
