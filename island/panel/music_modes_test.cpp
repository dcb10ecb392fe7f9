// The root view shows the music faces in the music modes: the compact face beside the notch, and the
// panel, fitted to its height, when the pointer opens the island.
#include "island/blocks/view_fixture.h"
#include "island/panel/root_view.h"

using namespace ostrel;

namespace {

class MusicModesTest : public ViewTest {
protected:
    void showIsland() {
        show([this] { return IslandView(*m, {760, 840}).body(); }, QSizeF(760, 840));
    }
};

TEST_F(MusicModesTest, CompactFaceThenThePanelFittedToItsHeight) {
    NowPlayingInfo song = itemOf("fold", "Glass Harbour", true);
    song.dur = 240;
    m->np = song;
    m->lastPlayed = now();
    m->hasNotch = false;
    showIsland();
    ASSERT_EQ(m->mode(), Mode::music);
    EXPECT_TRUE(present("music.bars"));
    EXPECT_FALSE(present("np.art"));

    m->hover = true;
    settle();
    settle();
    ASSERT_EQ(m->mode(), Mode::np);
    EXPECT_FALSE(present("music.bars"));
    const QRectF body = frameOf("island.pill");
    EXPECT_EQ(body.width(), 480);
    EXPECT_NEAR(frameOf("np.art").left(), body.left() + 22, 0.01);
    // The island ends 18 points under the panel's last row.
    EXPECT_NEAR(body.bottom(), frameOf("np.toggle").bottom() + 18, 0.5);
}

TEST_F(MusicModesTest, TheWashStaysInsideTheIsland) {
    NowPlayingInfo song = itemOf("fold", "Glass Harbour", true);
    song.dur = 240;
    m->np = song;
    QImage cover(100, 100, QImage::Format_RGB32);
    cover.fill(QColor(40, 200, 90));
    m->foldArt = cover;
    m->hasNotch = false;
    m->hover = true;
    showIsland();
    settle();
    const QRectF body = frameOf("island.pill");
    const QImage image = stage->image(1);
    for (QPointF outside :
         {QPointF(body.left() + 2, body.top() + 2), QPointF(body.left() - 6, body.center().y()),
          QPointF(body.center().x(), body.bottom() + 30)}) {
        const QColor c = pixel(image, outside, 1);
        EXPECT_LT(c.green() - c.red(), 10) << outside.x() << "," << outside.y();
    }
}

}  // namespace
