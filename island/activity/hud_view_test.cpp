// The level HUD: its symbol by kind and level, the fill on its track, and the fixed-output notice.
#include "island/activity/hud_view.h"

#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/kit/symbols.h"

using namespace ostrel;
using namespace kit;

namespace {

TEST(HudIcon, ByKindAndLevel) {
    struct Case {
        const char* kind;
        double value;
        bool muted;
        const char* icon;
    };
    // The volume levels sit on or just beside each limit, where a changed comparison would show:
    // 0.001 is still off, 0.34 is already two waves and 0.67 already three. "other" stands for any
    // unknown kind and must match the volume.
    const Case cases[] = {
        {"volume", 0, false, "speaker.slash.fill"},
        {"volume", 0.001, false, "speaker.slash.fill"},
        {"volume", 0.3399, false, "speaker.wave.1.fill"},
        {"volume", 0.34, false, "speaker.wave.2.fill"},
        {"volume", 0.67, false, "speaker.wave.3.fill"},
        {"volume", 0.8, true, "speaker.slash.fill"},
        {"other", 0.5, false, "speaker.wave.2.fill"},
        {"brightness", 0.001, false, "sun.min"},
        {"brightness", 0.2, false, "sun.min.fill"},
        {"brightness", 0.3, true, "sun.max.fill"},  // muted means nothing to the light
        {"keyboard", 0, false, "light.min"},
        {"keyboard", 0.75, false, "light.max"},
        {"fixed", 1, false, "speaker.badge.exclamationmark.fill"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hudIcon(HudInfo{c.kind, c.value, c.muted}), c.icon) << c.kind << " " << c.value;
        // Comparing names alone would pass if the same misspelling stood in the code and in the
        // table, so each name must also have a glyph.
        EXPECT_TRUE(symbolGlyph(c.icon)) << c.icon << " draws nothing";
    }
}

class HudTest : public ViewTest {
protected:
    void showHud(std::optional<HudInfo> hud) {
        // The model is filled before the view is shown. Passing nullopt is how a case reaches the
        // face's fallback for a missing HUD.
        m->hud = hud;
        show([this] { return View(HudView{*m}); }, QSizeF(426, 32));
    }
};

TEST_F(HudTest, TheFillFollowsTheLevelWithinItsTrack) {
    struct Case {
        const char* name;
        std::optional<HudInfo> hud;
        double width, opacity;
    };
    // Widths are parts of the 96-point track: 0.5 gives 48, and 1.7 is clamped to 96. The dim case
    // keeps its 0.096 points of width but is hidden by opacity, while muting takes away both.
    const Case cases[] = {
        {"half", HudInfo{"volume", 0.5}, 48, 1},
        {"muted at 0.8", HudInfo{"volume", 0.8, true}, 0, 0},
        {"dim", HudInfo{"brightness", 0.001}, 96 * 0.001, 0},
        {"over the top", HudInfo{"keyboard", 1.7}, 96, 1},
        {"no HUD", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        showHud(c.hud);
        EXPECT_EQ(frameOf("hud.bar").size(), QSizeF(96, 6)) << c.name;
        // The width is a product of doubles, so it is compared with a tiny tolerance.
        EXPECT_NEAR(frameOf("hud.fill").width(), c.width, 1e-9) << c.name;
        // Equal left edges, even for a fill of no width, show that the fill is pinned to the start
        // of the track and not centred on it.
        EXPECT_EQ(frameOf("hud.fill").left(), frameOf("hud.bar").left()) << c.name;
        EXPECT_EQ(probe("hud.fill").opacity, c.opacity) << c.name;
    }
    // Reads the face left by the last case of the table, so "no HUD" has to stay last for this
    // line to hold.
    EXPECT_EQ(probe("hud.icon").symbols, QStringList({"speaker.slash.fill"}));  // no HUD: a silent volume
}

TEST_F(HudTest, TheBarTakesTheColourOfItsKind) {
    struct Case {
        const char* kind;
        QColor color;
    };
    const Case cases[] = {{"brightness", QColor::fromRgbF(1, 0.85, 0.45)},
                          {"keyboard", QColor::fromRgbF(0.78, 0.86, 1)},
                          {"something", accent}};
    for (const Case& c : cases) {
        // Level 1 makes the fill reach the centre of the bar, where the colour is picked. Below
        // one half that pixel would show the track instead.
        showHud(HudInfo{c.kind, 1});
        const QColor drawn = pixel(stage->image(2), frameOf("hud.bar").center(), 2);
        // 0.02 is about five steps of 255 in a channel, enough for rounding while the three
        // colours stay distinct.
        EXPECT_NEAR(drawn.redF(), c.color.redF(), 0.02) << c.kind;
        EXPECT_NEAR(drawn.greenF(), c.color.greenF(), 0.02) << c.kind;
        EXPECT_NEAR(drawn.blueF(), c.color.blueF(), 0.02) << c.kind;
    }
}

TEST_F(HudTest, AFixedOutputSaysSoInsteadOfABar) {
    showHud(HudInfo{"fixed", 1});
    EXPECT_EQ(probe("hud.icon").symbols, QStringList({"speaker.badge.exclamationmark.fill"}));
    EXPECT_EQ(probe("hud.notice").text, "Fixed on this output");
    // The notice must be shown whole and not cut to fit the wing.
    EXPECT_FALSE(probe("hud.notice").truncated);
    EXPECT_FALSE(present("hud.bar"));
    // Beside the notch on the right, and at its natural size even where that is wider than the wing.
    EXPECT_GT(frameOf("hud.notice").left(), 426 / 2.0 + 176 / 2.0 - 10);
    // The two bounds frame the notice: its left edge lies beyond 213 + 88 - 10 = 291, and its
    // right edge stays within the 426 points of the face.
    EXPECT_LE(frameOf("hud.notice").right(), 426);
}

}  // namespace
