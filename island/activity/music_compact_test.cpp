// The compact music face: its place beside the notch, the colour of its glow and bars, and the bars' motion.
#include "island/activity/music_compact.h"

#include "island/activity/music_fixture.h"

using namespace ostrel;

namespace {

class CompactTest : public MusicTest {
protected:
    void showFace() {
        // The size comes from the model's current state, so a test must set hasNotch before
        // calling this.
        const QSizeF size = m->size(Mode::music);
        show([this] { return kit::View(MusicCompact{*m}); }, size);
    }
    // The colour in the middle of the first bar, and just below the artwork where only the glow draws.
    QColor barColor(const QImage& image) {
        const QRectF bars = frameOf("music.bars");
        // Five bars of 2.6 with four gaps of 2.5 take 23 points, so the first bar starts 23 points
        // left of the frame's right edge.
        const QRectF bar(bars.right() - (5 * 2.6 + 4 * 2.5), bars.top(), 2.6, bars.height());
        return pixel(image, {bar.center().x(), bars.center().y()}, 2);
    }
    QColor glowColor(const QImage& image) {
        const QRectF art = frameOf("music.art");
        // 2.5 points below the artwork is clear of the picture yet within reach of its shadow of
        // radius 6. The horizontal middle stays away from the rounded corners.
        return pixel(image, {art.center().x(), art.bottom() + 2.5}, 2);
    }
};

TEST_F(CompactTest, SitsBesideTheNotchOrThePillsMiddle) {
    m->np = phoneSong();
    for (bool notch : {true, false}) {
        m->hasNotch = notch;
        showFace();
        // With a notch the face is 296 points wide, without one 170; the insets of 14 at both ends
        // are the same.
        EXPECT_EQ(stage->size().width(), notch ? 186 + 110 : 170);
        expectRect(frameOf("music.art"), {14, (m->restH() - 20) / 2, 20, 20});
        EXPECT_NEAR(frameOf("music.bars").right(), stage->size().width() - 14, 0.01);
        EXPECT_EQ(frameOf("music.bars").height(), 14);
    }
}

TEST_F(CompactTest, GlowAndBarsTakeTheArtworksMainColour) {
    struct Case {
        const char* name;
        std::optional<QImage> cover;
        QColor bars;
        bool glow;
    };
    // The grey cover is 90 of 255 but its bars are expected at 0.75, about 191: the face shows the
    // colour derived from the cover, not the raw pixels.
    const Case cases[] = {
        {"a colourful cover", picture(40, 40, QColor::fromHsvF(0.6f, 0.9f, 0.9f)),
         QColor::fromHsvF(0.6f, 0.9f, 0.9f), true},
        {"a grey cover", picture(40, 40, QColor(90, 90, 90)), QColor::fromRgbF(0.75f, 0.75f, 0.75f), true},
        {"no cover", std::nullopt, accent, false},
    };
    for (const Case& c : cases) {
        NowPlayingInfo paused = phoneSong();
        paused.playing = false;  // resting bars are 3 points high, their colour easy to find
        m->np = paused;
        m->foldArt = c.cover;
        showFace();
        const QImage image = stage->image(2);
        const QColor bar = barColor(image);
        EXPECT_NEAR(bar.red(), c.bars.red(), 3) << c.name;
        EXPECT_NEAR(bar.green(), c.bars.green(), 3) << c.name;
        EXPECT_NEAR(bar.blue(), c.bars.blue(), 3) << c.name;
        const QColor glow = glowColor(image);
        // Without a cover the shadow is clear, so the alpha under the artwork must stay low. The
        // glow's hue is compared only where a glow is drawn, with a wider tolerance than the solid
        // bars.
        EXPECT_EQ(glow.alpha() > 20, c.glow) << c.name;
        if (c.glow) {
            EXPECT_NEAR(glow.red(), c.bars.red(), 8) << c.name;
            EXPECT_NEAR(glow.blue(), c.bars.blue(), 8) << c.name;
        }
    }
}

TEST_F(CompactTest, BarsMoveOnlyWhilePlaying) {
    for (bool playing : {true, false}) {
        NowPlayingInfo item = phoneSong();
        item.playing = playing;
        m->np = item;
        m->foldArt = picture(40, 40);
        showFace();
        const QImage before = stage->image(2);
        advance(0.25);
        settle();
        // Whole images are compared, so while paused nothing else on the face may move either.
        EXPECT_EQ(stage->image(2) != before, playing) << (playing ? "playing" : "paused");
    }
}

}  // namespace
