// The now-playing panel: geometry, the source line and help texts, the transport and Open buttons,
// the wash, and the chooser's place in the column.
#include "island/activity/now_playing.h"

#include "island/activity/music_fixture.h"
#include "island/platform/desktop_apps_fake.h"

using namespace ostrel;

namespace {

// Stages the panel with chosen items and covers, then checks where its views lie, what they say,
// and which messages or effect calls a click brings. PanelTest adds to MusicTest a fake lookup of
// desktop apps, which supplies the icon on the artwork's corner. Items and covers are set before
// showPanel, and later changes are followed by settle or flushChanges before a view is read. The
// table tests build a new panel for each case, and the tests that change the global macOnly put it
// back to false at their end.
class PanelTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        setDesktopApps(&apps);
    }
    void TearDown() override {
        MusicTest::TearDown();
        // The fake is a member of this fixture, so its pointer is withdrawn before the fixture is
        // destroyed.
        setDesktopApps(nullptr);
    }
    // The item as the only one of its source: the Mac's for source "mac", else the phone's.
    void only(const NowPlayingInfo& item) {
        // Both slots are emptied first, as an item left over from the case before could be shown
        // in place of the new one.
        m->np = std::nullopt;
        m->macNP = std::nullopt;
        (NowPlayingView::isMac(item) ? m->macNP : m->np) = item;
    }
    FakeDesktopApps apps;
};

TEST_F(PanelTest, RowsStandInTheColumnWithTheirPaddings) {
    m->np = phoneSong();
    m->foldArt = picture(100, 100);
    showPanel();
    // 22 points in from each side; the seek bar 16 under the 76-point header, the controls 12 under it.
    expectRect(frameOf("np.art"), {22, 0, 76, 76});
    // Between the side paddings the column is 480 - 44 = 436 points wide, and the seek bar takes
    // all of it, starting at 92.
    const QRectF seek = frameOf("seek");
    EXPECT_NEAR(seek.left(), 22, 0.01);
    EXPECT_NEAR(seek.width(), 480 - 44, 0.01);
    EXPECT_NEAR(seek.top(), 76 + 16, 0.01);
    const QRectF toggle = frameOf("np.toggle");
    // The toggle is the tallest circle of the row, so its top can stand for the row's top.
    EXPECT_NEAR(toggle.top(), seek.bottom() + 12, 0.01);
    EXPECT_EQ(toggle.size(), QSizeF(46, 46));
    // The middle of 480 points, which holds because the frames at both ends of the row are equally
    // wide.
    EXPECT_NEAR(toggle.center().x(), 240, 0.01);
    EXPECT_NEAR(frameOf("np.prev").right(), toggle.left() - 10, 0.01);
    EXPECT_NEAR(frameOf("np.next").left(), toggle.right() + 10, 0.01);
    EXPECT_NEAR(frameOf("np.out").left(), 22, 0.01);
    EXPECT_NEAR(frameOf("np.volume").right(), 480 - 22, 0.01);
    EXPECT_NEAR(frameOf("np.open").right(), 480 - 22, 0.01);
    EXPECT_EQ(frameOf("np.open").size(), QSizeF(30, 30));
    // Side padding, artwork and the header's spacing add up to 112.
    EXPECT_NEAR(frameOf("np.title").left(), 22 + 76 + 14, 0.01);
    EXPECT_NEAR(frameOf("np.title").top(), 14, 0.01);
    // With the chooser closed the controls are the last row, so the panel ends with the toggle.
    EXPECT_NEAR(stage->size().height(), toggle.bottom(), 0.01);
}

TEST_F(PanelTest, WideArtworkOnlyForTheMacAndWithItsAppInTheCorner) {
    // The icon is available in all four cases, so a missing corner comes from the source or the
    // cover and not from the lookup.
    apps.installed.insert("com.spotify.Client", picture(64, 64, Qt::green));
    struct Case {
        const char* name;
        QString source;
        QSize cover;
        double width;
        bool corner;
    };
    // The wide cover comes up for both sources, to show that the source decides the width and not
    // the shape alone.
    const Case cases[] = {
        {"a wide Mac cover", "mac", {160, 90}, 120, true},
        {"a square Mac cover", "mac", {100, 100}, 76, true},
        {"a wide phone cover", "fold", {160, 90}, 76, false},
        {"no cover", "mac", {}, 76, false},
    };
    for (const Case& c : cases) {
        NowPlayingInfo item = macSong();
        item.source = c.source;
        item.pkg = "com.spotify.Client";
        std::optional<QImage> cover;
        // An empty size stands for no cover; the optional then stays unset.
        if (!c.cover.isEmpty()) cover = picture(c.cover.width(), c.cover.height());
        only(item);
        // Both slots get the same cover, whichever source the case uses.
        m->art = cover;
        m->foldArt = cover;
        showPanel();
        expectRect(frameOf("np.art"), {22, 0, c.width, 76});
        EXPECT_EQ(present("np.art.app"), c.corner) << c.name;
        if (c.corner) {
            // 26 points, hanging 7 over the artwork's bottom right corner.
            expectRect(frameOf("np.art.app"), {22 + c.width - 26 + 7, 76 - 26 + 7, 26, 26});
            // Four points past the artwork's corner lies within the 7-point overhang, so the pixel
            // comes from the icon's green and not from the cover.
            EXPECT_EQ(pixel(stage->image(1), {22 + c.width + 4, 76 + 4}, 1).rgb(), QColor(Qt::green).rgb())
                << c.name;
        }
    }
}

TEST_F(PanelTest, SwitchingToWideArtworkAnimatesTheWidth) {
    m->macNP = macSong();
    m->art = picture(100, 100);
    showPanel();
    m->art = picture(160, 90);
    kit::flushChanges();
    // Early in the spring, so the width has left 76 and not yet reached 120.
    advance(0.1);
    const double w = frameOf("np.art").width();
    EXPECT_GT(w, 76);
    EXPECT_LT(w, 120);
    settle();
    EXPECT_EQ(frameOf("np.art").width(), 120);
}

TEST_F(PanelTest, SourceLineSaysWhereTheMusicPlays) {
    struct Case {
        const char* name;
        QString source, artist, app, site;
        bool macOnlyEdition;
        QString line;
    };
    // The place on the Mac is an app, or a site in a browser; without an app name it becomes
    // "Music" or "the browser". The last case has source "fold" and still gets the Mac wording
    // because of the edition.
    const Case cases[] = {
        {"phone", "fold", "A", "Spotify", "", false, "A · On your phone"},
        {"phone without artist", "fold", "", "Spotify", "", false, "On your phone"},
        {"Mac", "mac", "A", "Music", "", false, "A · Music on this Mac"},
        {"Mac in a browser", "mac", "A", "B", "S", false, "A · S in B"},
        {"Mac in an unnamed browser", "mac", "A", "", "S", false, "A · S in the browser"},
        {"Mac without artist", "mac", "", "Music", "", false, "Music on this Mac"},
        {"Mac without app", "mac", "", "", "", false, "Music on this Mac"},
        {"any item in the Mac-only edition", "fold", "A", "Radio", "", true, "A · Radio on this Mac"},
    };
    for (const Case& c : cases) {
        // The flag is read while the panel is built, so it is set before showPanel.
        macOnly = c.macOnlyEdition;
        NowPlayingInfo item;
        item.title = "T";
        item.source = c.source;
        item.artist = c.artist;
        item.app = c.app;
        item.site = c.site;
        only(item);
        showPanel();
        EXPECT_EQ(probe("np.title").text, "T") << c.name;
        EXPECT_EQ(probe("np.source").text, c.line) << c.name;
    }
    // A global that is left set would change the source line in the tests that run after this one.
    macOnly = false;
}

TEST_F(PanelTest, PlaceholderWithoutAnItem) {
    for (bool edition : {false, true}) {
        macOnly = edition;
        // No item has been set, so the panel is drawn from the empty one, in both editions.
        showPanel();
        EXPECT_EQ(probe("np.title").text, "");
        EXPECT_EQ(probe("np.source").text, edition ? "Music on this Mac" : "On your phone");
        EXPECT_EQ(probe("np.toggle").symbols, QStringList({"play.fill"}));
        EXPECT_EQ(probe("np.volume.icon").symbols, QStringList({"speaker.slash.fill"}));
        EXPECT_EQ(probe("np.out.icon").symbols, QStringList({"iphone.gen3"}));
        EXPECT_EQ(probe("np.out.name").text, "");
        // The buttons still click; the model has nothing to do.
        click("np.toggle");
        click("np.open");
        // Both clicks are heard although no message follows, since the sound does not depend on an
        // item.
        EXPECT_EQ(fx.calls, QStringList({"sound tap 0 1", "sound tap 0 1"}));
        EXPECT_TRUE(sent.isEmpty());
        // Clears the record so that the second edition is counted from nothing.
        forget();
    }
    macOnly = false;
}

TEST_F(PanelTest, ALongArtistGivesWayToThePlace) {
    NowPlayingInfo item = macSong();
    // Too long for the space between artwork and Open button, so one of the two texts has to give
    // way.
    item.artist = "The Extraordinarily Long Named Orchestra of the Northern Lights and Friends";
    item.app = "Music";
    m->macNP = item;
    showPanel();
    EXPECT_TRUE(probe("np.artist").truncated);
    // The higher layout priority keeps the place whole, including its separator.
    EXPECT_FALSE(probe("np.place").truncated);
    EXPECT_EQ(probe("np.place").text, " · Music on this Mac");
}

TEST_F(PanelTest, OpenButtonTellsWhatItOpens) {
    struct Case {
        const char* name;
        QString source, app, help;
    };
    const Case cases[] = {
        {"Mac", "mac", "B", "Open B"},
        {"Mac without app", "mac", "", "Open "},
        {"phone", "fold", "B", "Open B from your phone"},
        {"phone without app", "fold", "", "Open the app from your phone"},
    };
    for (const Case& c : cases) {
        NowPlayingInfo item = phoneSong();
        item.source = c.source;
        item.app = c.app;
        only(item);
        showPanel();
        QString shown;
        // The stage hands the tooltip's text to this hook, so it can be compared as a plain
        // string.
        stage->showTooltip = [&](const QString& text, QPointF) { shown = text; };
        stage->hover(frameOf("np.open").center());
        // The tooltip comes after a delay, which 0.7 s is long enough to pass.
        advance(0.7);
        EXPECT_EQ(shown, c.help) << c.name;
    }
}

TEST_F(PanelTest, PlayPauseFlipsAtOnceAndGoesToThePhoneOrTheMac) {
    m->np = phoneSong();
    showPanel();
    EXPECT_EQ(probe("np.toggle").symbols, QStringList({"pause.fill"}));
    click("np.toggle");
    // The symbol changes with the click, without an answer from the phone.
    EXPECT_EQ(probe("np.toggle").symbols, QStringList({"play.fill"}));
    // The phone gets the explicit "pause" that fits a playing item, not the word "toggle" the
    // button passes to the model.
    EXPECT_EQ(sent, QList<QJsonObject>({json(R"({"e":"media","op":"pause"})")}));
    EXPECT_EQ(fx.calls, QStringList({"sound tap 0 1"}));

    forget();
    m->np = std::nullopt;
    m->macNP = macSong();
    settle();
    click("np.toggle");
    EXPECT_EQ(probe("np.toggle").symbols, QStringList({"play.fill"}));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(fx.sounds(), QStringList({"sound tap 0 1"}));
    // For a Mac item the command goes to the effects with the app's name, and keeps the word
    // "toggle".
    EXPECT_EQ(fx.starting("macControl"), QStringList({"macControl toggle Spotify"}));
}

TEST_F(PanelTest, TransportAndOpenOnThePhone) {
    m->np = phoneSong();
    showPanel();
    click("np.prev");
    click("np.next");
    click("np.open");
    EXPECT_EQ(sent, QList<QJsonObject>({json(R"({"e":"media","op":"prev"})"),
                                        json(R"({"e":"media","op":"next"})"), json(R"({"e":"openApp"})")}));
    // One sound for each of the three clicks, the Open button included.
    EXPECT_EQ(fx.sounds(), QStringList(3, "sound tap 0 1"));
    // A press on the clear circle beside the symbol counts too.
    forget();
    // The circle is 36 points wide, so this is 8 points in from its left edge at mid height,
    // beside the symbol.
    click(frameOf("np.prev").topLeft() + QPointF(8, 18));
    EXPECT_EQ(sent, QList<QJsonObject>({json(R"({"e":"media","op":"prev"})")}));
}

TEST_F(PanelTest, WashReachesBeyondThePanelOnlyWithArtworkColours) {
    m->np = phoneSong();
    showPanel();
    // Without a cover there are no colours and the wash is missing altogether.
    EXPECT_FALSE(present("np.wash"));
    m->foldArt = picture(100, 100);
    settle();
    const QSizeF size = stage->size();
    // The negative paddings add 30 points at each side and 60 above and below, so the wash is 60
    // wider and 120 higher than the panel.
    expectRect(frameOf("np.wash"), {-30, -60, size.width() + 60, size.height() + 120});
    const QImage image = stage->image(1);
    // The main glow near the top left tints the panel in the cover's orange.
    const QColor c = pixel(image, {60, 100}, 1);
    EXPECT_GT(c.alpha(), 40);
    EXPECT_GT(c.red(), c.blue());
}

TEST_F(PanelTest, ANewCoverEasesThePanelAndSwapsTheWash) {
    m->np = phoneSong();
    m->foldArt = picture(100, 100);
    showPanel();
    // A newly made image has a cache key of its own, which gives the wash a new identity and
    // starts the fade.
    m->foldArt = picture(100, 100, QColor(30, 80, 220));
    kit::flushChanges();
    advance(0.2);
    // Half of the 0.4 s ease has passed, so neither wash is at full strength.
    EXPECT_LT(probe("np.wash").opacity, 0.9) << "the washes cross-fade";
    settle();
    EXPECT_EQ(probe("np.wash").opacity, 1);
    const QColor c = pixel(stage->image(1), {60, 100}, 1);
    // The glow has turned from the first cover's orange to the blue of the second.
    EXPECT_GT(c.blue(), c.red());
}

TEST_F(PanelTest, TheChooserGrowsThePanelAndGoesAgain) {
    m->np = phoneSong();
    showPanel();
    const double closed = stage->size().height();
    EXPECT_FALSE(present("np.menu"));
    click("np.out");
    const QRectF menu = frameOf("np.menu");
    // The 12-point padding lies outside the tagged view, so the chooser starts that far below the
    // closed panel's end.
    EXPECT_NEAR(menu.top(), closed + 12, 0.01);
    EXPECT_NEAR(menu.left(), 22, 0.01);
    EXPECT_NEAR(menu.width(), 480 - 44, 0.01);
    // The chooser is the last row with nothing under it.
    EXPECT_NEAR(stage->size().height(), menu.bottom(), 0.01);
    EXPECT_EQ(fx.sounds(), QStringList({"sound tap 0 1"}));
    // The same button closes the chooser again, and the panel returns to the height it had before.
    click("np.out");
    EXPECT_FALSE(present("np.menu"));
    EXPECT_NEAR(stage->size().height(), closed, 0.01);
}

}  // namespace
