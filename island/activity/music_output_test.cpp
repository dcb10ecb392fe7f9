// The output button and chooser, and the volume control with its thinned sends.
#include "island/activity/music_fixture.h"

using namespace ostrel;

namespace {

// Drives the output button, the chooser and the volume control on a staged panel. A test sets
// model items or fx values, calls showPanel, feeds in pointer events, and then reads views by tag,
// the messages in sent, or the calls recorded in fx. The slider helper needs an open slider, so
// openSlider comes before any drag. Time moves through advance, which lets the thinning be checked
// at chosen instants.
class OutputTest : public MusicTest {
protected:
    // Builds the expected volume messages from whole percentages written as strings: a level of
    // 0.5 is "50", and 0.125 is rounded to "13".
    QList<QJsonObject> volumes(std::initializer_list<const char*> levels) {
        QList<QJsonObject> out;
        for (const char* v : levels)
            out << json(QStringLiteral(R"({"e":"media","op":"vol","v":"%1"})").arg(v).toUtf8());
        return out;
    }
    // The point at fraction f of the slider's width, at mid height. It reads the frame anew at
    // each call, and an f above 1 lands to the right of the slider.
    QPointF slider(double f) {
        const QRectF s = frameOf("np.volume.slider");
        return {s.left() + f * s.width(), s.center().y()};
    }
    void openSlider() {
        stage->hover(frameOf("np.volume").center());
        settle();
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(present("np.volume.slider"));
    }
};

TEST(OutIcon, EarbudsAndHeadphonesFirstThenTheSource) {
    struct Case {
        QString name, source, icon;
    };
    // Each rule is met by a name whose source would give another symbol, such as the Buds with
    // source "mac". "Desk Speakers" and the empty name match no word and show the fall back to the
    // source.
    const Case cases[] = {
        {"Tom's AIRPODS Pro", "fold", "airpodspro"}, {"Galaxy Buds3 Pro", "mac", "headphones"},
        {"USB Headset", "fold", "headphones"},       {"Beats Flex", "fold", "headphones"},
        {"AirPods Beats Buds", "mac", "airpodspro"}, {"Desk Speakers", "mac", "laptopcomputer"},
        {"Phone speaker", "fold", "iphone.gen3"},    {"", "fold", "iphone.gen3"},
    };
    for (const Case& c : cases) {
        NowPlayingInfo item;
        item.source = c.source;
        EXPECT_EQ(NowPlayingView::outIcon(item, c.name), c.icon) << c.name.toStdString();
    }
}

TEST_F(OutputTest, TheButtonShortensTheNameAndTheChooserKeepsItWhole) {
    fx.deviceName = "Desk Speakers";
    m->macNP = macSong();
    showPanel();
    EXPECT_EQ(probe("np.out.name").text, "Desk");
    EXPECT_EQ(probe("np.out.icon").symbols, QStringList({"laptopcomputer"}));
    click("np.out");
    // A probe joins the texts under its tag without a separator, hence "Speakersthis".
    EXPECT_EQ(probe("np.menu.output").text, "Desk Speakersthis Mac");
    EXPECT_EQ(probe("np.menu.output").symbols, QStringList({"laptopcomputer"}));

    fx.deviceName = "Desk speakers";  // only the exact word goes
    m->macNP = macSong();
    settle();
    EXPECT_EQ(probe("np.out.name").text, "Desk speakers");
}

TEST_F(OutputTest, SourceRowsOnlyWhenBothHaveATitledItem) {
    struct Case {
        const char* name;
        QString macTitle;
        bool rows;
    };
    const Case cases[] = {
        {"only the phone", "", false}, {"an untitled Mac item", "", false}, {"both", "Night", true}};
    bool first = true;
    for (const Case& c : cases) {
        m->np = phoneSong();
        m->macNP = std::nullopt;
        // The first case leaves the Mac item unset. Its empty title alone would not tell it apart
        // from the second case, where an untitled item is set.
        if (!first) {
            NowPlayingInfo mac = macSong();
            mac.title = c.macTitle;
            mac.playing = false;
            m->macNP = mac;
        }
        first = false;
        // A newly built panel starts with its chooser closed, so the click below opens it in each
        // round.
        showPanel();
        click("np.out");
        EXPECT_EQ(probe("np.menu.output").text, "Galaxy Buds3 Proyour phone") << c.name;
        EXPECT_EQ(present("np.menu.sources"), c.rows) << c.name;
        EXPECT_EQ(present("np.menu.fold.chosen"), c.rows) << c.name;
        EXPECT_EQ(present("np.menu.mac"), c.rows) << c.name;
    }
    // The panel of the last case, the one with both rows, is still up here.
    EXPECT_EQ(probe("np.menu.fold.chosen").text, "Your phoneGlass Harbour");
    EXPECT_EQ(probe("np.menu.mac").text, "This MacNight · paused");
}

TEST_F(OutputTest, ChoosingASourceSwitchesThePanel) {
    m->np = phoneSong();
    NowPlayingInfo mac = macSong();
    mac.title = "Night";
    m->macNP = mac;
    m->npSource = QString("fold");
    showPanel();
    click("np.out");
    const QRectF chosen = frameOf("np.menu.fold.chosen");
    // Three points in from the row's left edge is inside its 8-point padding, so the sample meets
    // the fill and not the icon.
    const QColor blue = pixel(stage->image(1), {chosen.left() + 3, chosen.center().y()}, 1);
    EXPECT_EQ(blue.rgb(), QColor::fromRgbF(0.04f, 0.52f, 1).rgb());
    // Drops the sound of the click that opened the chooser, so that just the row's own click is
    // counted.
    forget();
    click("np.menu.mac");
    EXPECT_EQ(fx.calls, QStringList({"sound tap 0 1"}));
    EXPECT_EQ(m->npSource.get(), QString("mac"));
    EXPECT_FALSE(present("np.menu"));
    EXPECT_EQ(probe("np.title").text, "Night");
    // Choosing a source changes the model alone; the phone is told nothing.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(OutputTest, VolumeIconFollowsTheLevel) {
    struct Case {
        double level;
        QString icon;
    };
    // The values sit on the bounds: 0.001 is still muted and 0.0011 is not, while 0.34 and 0.67
    // already belong to the next symbol.
    const Case cases[] = {{-1, "speaker.slash.fill"},
                          {0.001, "speaker.slash.fill"},
                          {0.0011, "speaker.wave.1.fill"},
                          {0.34, "speaker.wave.2.fill"},
                          {0.67, "speaker.wave.3.fill"}};
    for (const Case& c : cases) {
        NowPlayingInfo item = phoneSong();
        item.vol = c.level;
        m->np = item;
        showPanel();
        EXPECT_EQ(probe("np.volume.icon").symbols, QStringList({c.icon})) << c.level;
    }
    // A Mac item shows the output device's level.
    m->np = std::nullopt;
    m->macNP = macSong();
    fx.volume = 0.5;
    showPanel();
    EXPECT_EQ(probe("np.volume.icon").symbols, QStringList({"speaker.wave.2.fill"}));
}

TEST_F(OutputTest, HoverAndClickOpenTheSlider) {
    m->np = phoneSong();
    showPanel();
    EXPECT_FALSE(present("np.volume.slider"));
    EXPECT_EQ(frameOf("np.volume").height(), 30);
    openSlider();
    EXPECT_EQ(frameOf("np.volume.slider").size(), QSizeF(96, 16));
    // The right edge stays 22 points from the panel's side, so the open slider has grown to the
    // left.
    EXPECT_NEAR(frameOf("np.volume").right(), 480 - 22, 0.01);
    // The fill shows the phone's level.
    EXPECT_NEAR(frameOf("np.volume.fill").width(), 0.6 * 96, 0.01);
    stage->hover({240, 2});
    settle();
    EXPECT_FALSE(present("np.volume.slider"));
    click(frameOf("np.volume.icon").center());
    EXPECT_TRUE(present("np.volume.slider"));
    click(frameOf("np.volume.icon").center());
    EXPECT_FALSE(present("np.volume.slider"));
    // Opening and closing the slider is silent, unlike the output button.
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(OutputTest, SendsAreThinnedAndTheReleaseAlwaysSends) {
    m->np = phoneSong();
    showPanel();
    openSlider();
    // Sent at once, because the last send starts at minus infinity.
    stage->pointerDown(slider(0.5));  // 0.00 s
    advance(0.10);
    // 0.10 s after the first send is within the 0.15 s gap, so 60 is missing from the messages.
    stage->pointerMove(slider(0.6));
    advance(0.06);
    stage->pointerMove(slider(0.7));  // 0.16 s
    advance(0.14);
    // 0.14 s after the send at 0.16 s is again too soon, so 80 is drawn but not sent; the move at
    // 0.32 s passes with exactly 0.16 s.
    stage->pointerMove(slider(0.8));  // 0.30 s
    advance(0.02);
    stage->pointerMove(slider(0.9));  // 0.32 s
    settle();
    EXPECT_NEAR(frameOf("np.volume.fill").width(), 0.9 * 96, 0.01)
        << "the slider follows the pointer, not the sends";
    advance(0.08);
    stage->pointerUp(slider(0.125));  // 0.40 s
    settle();
    // The release comes 0.08 s after the send of 90, within the gap, and goes out all the same.
    EXPECT_EQ(sent, volumes({"50", "70", "90", "13"}));
    EXPECT_EQ(m->np->vol, 0.125);

    // The release send does not count: 0.13 s after the last thinned send the next drag waits.
    forget();
    advance(0.05);
    stage->pointerDown(slider(0.3));  // 0.45 s
    advance(0.05);
    stage->pointerMove(slider(0.4));  // 0.50 s
    stage->pointerUp(slider(0.4));
    settle();
    // The press at 0.45 s is held back, the move at 0.50 s is 0.18 s after the last thinned send
    // and goes out, and the release repeats its level.
    EXPECT_EQ(sent, volumes({"40", "40"}));
}

TEST_F(OutputTest, ThinningFollowsTheMonotonicClock) {
    // A clock whose wall time can be set back.
    struct SteppedTime : VirtualTime {
        double shift = 0;
        // The shift touches wall time alone, so the monotonic time keeps running forward.
        double wallTime() override { return VirtualTime::wallTime() + shift; }
    } stepped;
    setTimeSource(&stepped);
    m->np = phoneSong();
    showPanel();
    openSlider();
    stage->pointerDown(slider(0.5));
    // One hour back between press and move. Measured by wall time the gap would be negative and
    // the move's 60 would not be sent, leaving two messages instead of three.
    stepped.shift = -3600;
    stepped.advance(0.2);
    stage->pointerMove(slider(0.6));
    stage->pointerUp(slider(0.6));
    settle();
    EXPECT_EQ(sent, volumes({"50", "60", "60"}));
    // The clock is a local variable, so the stage goes while it still exists, and the fixture's
    // clock is back in place before the test returns.
    stage.reset();
    setTimeSource(&time);
}

TEST_F(OutputTest, TheDrawnFillStaysOnItsTrack) {
    NowPlayingInfo item = phoneSong();
    item.vol = 1.5;
    m->np = item;
    showPanel();
    openSlider();
    // A level of 1.5 would fill 144 points; the fill stops at the 96 of its track.
    EXPECT_EQ(frameOf("np.volume.fill").width(), 96);
    stage->pointerDown(slider(0.99));
    stage->pointerMove(slider(1.4));
    stage->pointerUp(slider(1.4));
    settle();
    // No time passes between press and move, so the move is held back. The release at 1.4 is
    // clamped to 100.
    EXPECT_EQ(sent, volumes({"99", "100"}));
}

TEST_F(OutputTest, ASliderLetGoOffTheControlStaysOpen) {
    m->np = phoneSong();
    showPanel();
    openSlider();
    stage->pointerDown(slider(0.5));
    // Far below the control, which ends 7 points under the slider's bottom edge.
    stage->pointerMove(slider(0.5) + QPointF(0, 80));
    stage->pointerUp(slider(0.5) + QPointF(0, 80));
    // The first hover event after the release uses up the flag, and the slider stays.
    stage->hover(slider(0.5) + QPointF(0, 90));
    settle();
    EXPECT_TRUE(present("np.volume.slider"));
    // Until the pointer comes back and leaves again.
    openSlider();
    stage->hover({240, 2});
    settle();
    EXPECT_FALSE(present("np.volume.slider"));

    // Let go over the control, it closes when the pointer leaves.
    openSlider();
    stage->pointerDown(slider(0.5));
    // Released on the slider itself, so no flag is set and the next leave closes it.
    stage->pointerUp(slider(0.5));
    stage->hover({240, 2});
    settle();
    EXPECT_FALSE(present("np.volume.slider"));
}

TEST_F(OutputTest, MacVolumeGoesToTheOutputDevice) {
    m->macNP = macSong();
    showPanel();
    openSlider();
    click(slider(0.25));
    // A click is a press and a release, and both send the level.
    EXPECT_EQ(fx.starting("setOutputVolume"), QStringList({"setOutputVolume 0.25", "setOutputVolume 0.25"}));
    EXPECT_TRUE(sent.isEmpty());
}

}  // namespace
