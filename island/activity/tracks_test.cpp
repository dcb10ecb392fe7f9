// The stage and ride tracks: where stations, fills, vehicles and marks sit, and the marker's pulse.
#include "island/activity/ride_track.h"
#include "island/activity/stage_track.h"
#include "island/blocks/view_fixture.h"

using namespace ostrel;

using namespace kit;

namespace {

// Checks where the parts of the stage and ride tracks sit, by drawing each track at a fixed width
// and reading the frames of its tagged parts. Expected positions are worked out from that width.
// Motion is tested by moving the clock in steps, and the direction of the navigation arrow is
// judged from rendered pixels.
class TrackTest : public ViewTest {
protected:
    // Only the width is fixed; the height stays unset, so the track's own height can be tested.
    void showTrack(std::function<View()> track, double width) {
        show(std::move(track), QSizeF(width, unset));
    }
    double centreX(const QString& tag) { return frameOf(tag).center().x(); }
};

TEST_F(TrackTest, StationsSpreadWithNineFreePointsAtEachEnd) {
    LiveInfo a;
    a.kind = "parcel";
    a.stage = 1;
    showTrack([&] { return StageTrack(a).tag("stage.track"); }, 200);
    // Nine points stay free at each end, which leaves 200 - 18 = 182 for three gaps of 60.67: 9,
    // 69.67, 130.33 and 191.
    const double want[] = {9, 69.67, 130.33, 191};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(centreX(QString("stage.station.%1").arg(i)), want[i], 0.01) << i;
    EXPECT_NEAR(centreX("stage.marker"), want[1], 0.01);
    EXPECT_EQ(frameOf("stage.station.1").width(), 0);  // only the marker shows on the current station
    EXPECT_EQ(frameOf("stage.station.2").width(), 8);
    EXPECT_NEAR(frameOf("stage.covered").width(), 69.67 - 9, 0.01);
    EXPECT_EQ(frameOf("stage.track").height(), 26 + 5 + frameOf("stage.label.0").height());
}

TEST_F(TrackTest, StageIsLimitedToTheFourStations) {
    struct Case {
        qint64 stage;
        int shown;
        double covered;
    };
    // Stages below 0 count as 0 and those above 3 as 3. Stage 7 therefore covers the full 182
    // points and puts the marker at 9 + 182 = 191.
    const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {3, 3, 182}, {7, 3, 182}};
    for (const Case& c : cases) {
        LiveInfo a;
        a.kind = "food";
        a.stage = c.stage;
        showTrack([&] { return StageTrack(a); }, 200);
        EXPECT_NEAR(centreX("stage.marker"), 9 + 182.0 * c.shown / 3, 0.01) << c.stage;
        EXPECT_NEAR(frameOf("stage.covered").width(), c.covered, 0.01) << c.stage;
    }
}

TEST_F(TrackTest, HaloPulsesWhileUnderWayAndRestsOnceDone) {
    LiveInfo a;
    a.kind = "food";
    a.stage = 2;
    // Not settled: settling would end the endless beat.
    stage = std::make_unique<Stage>([&] { return StageTrack(a); }, QSizeF(200, unset));
    stage->update();
    advance(0.7);  // halfway through a beat
    const Probe mid = probe("stage.halo");
    EXPECT_GT(mid.scale, 1.05);
    EXPECT_LT(mid.scale, 1.25);
    EXPECT_LT(mid.opacity, 0.9);
    // Two steps around the end of the beat at 1.4 seconds: 0.7 + 0.69 = 1.39 is just before it,
    // and 0.02 more is just after. The scale must then be below its value at half time.
    advance(0.69);
    advance(0.02);  // the beat starts again from rest
    EXPECT_LT(probe("stage.halo").scale, mid.scale);

    // With the ride done the halo no longer repeats, so settling is possible here and must leave
    // it at its plain size and full opacity.
    a.done = true;
    stage->update();
    settle();
    EXPECT_EQ(probe("stage.halo").scale, 1);
    EXPECT_EQ(probe("stage.halo").opacity, 1);
}

LiveInfo rideOf(const QString& kind, double progress) {
    LiveInfo a;
    a.kind = kind;
    a.progress = progress;
    return a;
}

TEST_F(TrackTest, RideFillVehicleAndEndMark) {
    struct Case {
        const char* name;
        double progress;
        double fill, vehicle;
    };
    // w 224, so the travel is 200.
    const Case cases[] = {
        {"1 %: the fill never narrows below 6", 0.01, 6, 0},
        {"a window just begun", 0.04, 8, 0},
        {"half way", 0.5, 100, 92},
        {"the end", 1, 200, 192},
        {"past the end: nothing clamps", 1.3, 260, 252},
    };
    // The fill is 200 times the progress but at least 6, and the vehicle starts 8 points before
    // the fill's end but not left of 0. Progress 0.5 gives 100 and 92; 0.01 gives 2, raised to 6,
    // with the vehicle at 0. The end mark stays at 224 - 18 = 206 whatever the progress.
    for (const Case& c : cases) {
        const LiveInfo a = rideOf("progress", c.progress);
        showTrack([&] { return RideTrack(a).tag("ride.track"); }, 224);
        EXPECT_EQ(frameOf("ride.track").height(), 18) << c.name;
        EXPECT_NEAR(frameOf("ride.fill").width(), c.fill, 0.01) << c.name;
        EXPECT_NEAR(frameOf("ride.vehicle").left(), c.vehicle, 0.01) << c.name;
        EXPECT_NEAR(frameOf("ride.end").left(), 206, 0.01) << c.name;
    }
}

TEST_F(TrackTest, RideGlidesToTheFractionEveryFiveSeconds) {
    LiveInfo a;
    a.kind = "ride";
    // The window is in milliseconds while the clock counts seconds, hence the factor of 1000; the
    // ride began one second ago.
    a.at = now() * 1000 - 1000;
    a.endsAt = a.at + 100000;  // 1 % through a window of 100 s
    showTrack([&] { return RideTrack(a); }, 224);
    EXPECT_NEAR(frameOf("ride.fill").width(), 8, 0.01);  // 0.04 at least
    // By now 5.9 % of the window has passed, which would be 11.8 points, so a width still at 8
    // shows that the fraction has not been taken again.
    advance(4.9);
    EXPECT_NEAR(frameOf("ride.fill").width(), 8, 0.01) << "taken again only every 5 seconds";
    // The first step reaches the 5 seconds at which the fraction is taken again; the second lets
    // the glide run for a moment, so that the width is caught between 8 and 12.
    advance(0.1);
    advance(0.2);  // 5 s in: 6 % of the way, and gliding there
    const double gliding = frameOf("ride.fill").width();
    EXPECT_GT(gliding, 8);
    EXPECT_LT(gliding, 11.9);
    advance(2);
    // 6 % of the travel of 200 is 12. At 7.2 seconds the true fraction is already 8.2 %, but the
    // fill rests at the value taken at 5 seconds.
    EXPECT_NEAR(frameOf("ride.fill").width(), 12, 0.01);
}

TEST_F(TrackTest, NavigationArrowPointsTowardTheEnd) {
    LiveInfo a = rideOf("nav", 0);
    a.color = Qt::red;
    const QImage image = render(RideTrack(a), 224, 4);
    // The white arrow near the start: its ink lies nearer its broad back than its tip.
    QRectF box;
    double x = 0, total = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < 30 * 4; ++i) {
            const QColor c = image.pixelColor(i, j);
            // Keeps only the white ink: pure red has a lightness of about 127, so the track's own
            // colour falls below 200 and drops out.
            if (c.alphaF() < 0.5 || c.lightness() < 200) continue;
            box |= QRectF(i, j, 1, 1);
            x += i;
            ++total;
        }
    ASSERT_GT(total, 0);
    // The mean of the inked columns is compared with the middle of their box; a mean to the left
    // of it means more ink on the left, where the broad back is.
    EXPECT_LT(x / total, box.center().x() - 2) << "the tip points toward the trailing end";
    EXPECT_NEAR(box.center().y(), image.height() / 2.0, 4);
}

}  // namespace
