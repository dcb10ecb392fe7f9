// Satellite faces: the disc, what each kind draws, the progress ring and the remembered kind.
#include "island/panel/satellites.h"

#include "island/blocks/view_fixture.h"
#include "island/model/island.h"
#include "island/panel/root_view.h"

using namespace ostrel;

using namespace kit;

namespace {

class SatelliteTest : public ViewTest {
protected:
    void call() {
        CallInfo c;
        c.state = "active";
        m->call = c;
    }
    void showFace(bool left = false) {
        show([this, left] { return SatelliteFace(*m, left).tag("face"); });
    }
    QImage faceImage() { return stage->image(4); }
};

TEST_F(SatelliteTest, DiscSizeAndOutline) {
    call();
    m->transfer = TransferInfo();
    showFace();
    EXPECT_EQ(frameOf("face").size(), QSizeF(32, 32));  // as tall as the notch
    const QColor notchedEdge = pixel(faceImage(), {16, 0.1}, 4);

    m->hasNotch = false;
    stage->update();
    settle();
    EXPECT_EQ(frameOf("face").size(), QSizeF(33, 33));
    const QColor pillEdge = pixel(faceImage(), {16.5, 0.1}, 4);
    EXPECT_GT(pillEdge.lightness(), notchedEdge.lightness());  // the faint white outline
}

TEST_F(SatelliteTest, RemembersWhatItShowedWhileSlidingOut) {
    call();
    m->lives = QList<LiveInfo>{liveOf("ride")};
    show([this] { return IslandView(*m, {760, 840}).body(); }, QSizeF(760, 400));
    m->tickSatellite();
    advance(1);
    settle();
    ASSERT_TRUE(present("satellite.right"));
    EXPECT_EQ(m->lastSat, Island::SatKind::live("ride"));  // recorded on appearance

    // The activity ends: the face lingers and keeps its kind while it slides out.
    m->lives = QList<LiveInfo>();
    settle();
    EXPECT_TRUE(present("satellite.right"));
    EXPECT_EQ(m->lastSat, Island::SatKind::live("ride"));
    advance(1);
    settle();
    EXPECT_FALSE(present("satellite.right"));
}

TEST_F(SatelliteTest, RecordsChangesOfItsKind) {
    call();
    m->transfer = TransferInfo();
    m->lives = QList<LiveInfo>{liveOf("a")};
    showFace(true);
    EXPECT_EQ(m->lastSat2, Island::SatKind::live("a"));
    m->lives = QList<LiveInfo>{liveOf("b")};
    settle();
    EXPECT_EQ(m->lastSat2, Island::SatKind::live("b"));
    m->lives = QList<LiveInfo>();  // no kind: nothing recorded
    settle();
    EXPECT_EQ(m->lastSat2, Island::SatKind::live("b"));
}

TEST_F(SatelliteTest, MissingLiveActivityDrawsTheDefault) {
    call();
    m->lastSat = Island::SatKind::live("gone");
    m->satLinger = true;
    showFace();  // no bubble: the remembered kind, whose activity no longer exists
    EXPECT_EQ(frameOf("face").size(), QSizeF(32, 32));
    // The default activity's bolt in the accent, with no ring: the ring's track would be at the edge.
    const QImage image = faceImage();
    EXPECT_EQ(pixel(image, {16, 4 + 1.1}, 4).rgb(), QColor(Qt::black).rgb());
}

}  // namespace
