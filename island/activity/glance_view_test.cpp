// The glance: the gauges' values and arcs, the link line, and the Mac-only time and shelf hint.
#include "island/activity/glance_view.h"

#include <QDateTime>
#include <QLocale>

#include "island/blocks/view_fixture.h"
#include "island/core/format.h"
#include "island/core/power_state.h"
#include "island/core/theme.h"

using namespace ostrel;
using namespace kit;

namespace {

// The 42 seconds in the sample time must not turn up in any of the results.
TEST(ClockTime, HoursAndMinutesInTheLocalesStyle) {
    const QTime t(21, 5, 42);
    // Each locale keeps its own separator, so the Finnish case expects a dot where the others have
    // a colon.
    const std::pair<const char*, const char*> cases[] = {
        {"C", "21:05"}, {"de_DE", "21:05"}, {"fi_FI", "21.05"}};
    for (const auto& [locale, text] : cases) EXPECT_EQ(clockTime(t, QLocale(locale)), text) << locale;
    // Only the start and the end are compared, which leaves open what kind of space the locale
    // data puts before PM.
    const QString us = clockTime(t, QLocale("en_US"));
    EXPECT_TRUE(us.startsWith("9:05")) << us.toStdString();
    EXPECT_TRUE(us.endsWith("PM")) << us.toStdString();
}

TEST(LinkText, FirstRuleThatApplies) {
    struct Case {
        FoldInfo fold;
        const char* text;
    };
    // Each row takes away the field that decided the row before, so the rules are met in their
    // order: word, home, net, and then the fallback.
    const Case cases[] = {
        {FoldInfo{.home = true, .net = "LTE", .word = "Linked by cable"}, "Linked by cable"},
        {FoldInfo{.home = true, .net = "LTE"}, "Same Wi-Fi"},
        {FoldInfo{.net = "LTE"}, "On LTE data"},
        {FoldInfo{}, "Away"},
    };
    for (const Case& c : cases) EXPECT_EQ(linkText(c.fold), c.text) << c.text;
}

class GlanceTest : public ViewTest {
protected:
    void showGlance() {
        // The closure reads the model through this each time the face is built, so a test can
        // change m and call settle() without showing the face again.
        show([this] { return View(GlanceView{*m}); }, QSizeF(440, 60));
    }
    void showGauge(qint64 v, bool charging) {
        // Level and charging are captured by value because the closure may run after this method
        // has returned.
        show([v, charging] { return View(Gauge{"Fold", v, charging, "iphone.gen3"}).tag("gauge"); });
    }
    // The ring just right of twelve o'clock, where every arc begins.
    QColor arcStart() {
        // Two points right of the centre is far enough round to be covered by the shortest arc
        // tested: 15 percent spans 54 degrees. With no reading the same spot shows just the track.
        const QRectF ring = frameOf("gauge.ring");
        return pixel(stage->image(4), QPointF(ring.center().x() + 2, ring.top() + 0.5), 4);
    }
};

TEST_F(GlanceTest, GaugesShowTheLevelAndAnArcOfItsState) {
    struct Case {
        qint64 v;
        bool charging;
        QString value, icon;
        std::optional<QColor> arc;  // none: only the faint track
    };
    // 20 and 21 lie on the two sides of the colour threshold. The 15 on the charger would be bad
    // by its level and so proves that charging wins.
    const Case cases[] = {
        {-1, false, QString::fromUtf8("\u2013"), "iphone.gen3", std::nullopt},
        {20, false, "20%", "iphone.gen3", bad},
        {21, false, "21%", "iphone.gen3", accent},
        {15, true, "15%", "bolt.fill", accent},
    };
    for (const Case& c : cases) {
        showGauge(c.v, c.charging);
        EXPECT_EQ(probe("gauge.value").text, c.value);
        EXPECT_EQ(probe("gauge.icon").symbols, QStringList({c.icon})) << c.value.toStdString();
        // The track is white at 0.14 opacity, so an alpha below 0.3 means that no arc covers this
        // point.
        const QColor drawn = arcStart();
        if (c.arc)
            EXPECT_EQ(drawn.rgb(), c.arc->rgb()) << c.value.toStdString();
        else
            EXPECT_LT(drawn.alphaF(), 0.3) << c.value.toStdString();
    }
}

TEST_F(GlanceTest, TheFullEditionShowsBothGaugesAndTheLink) {
    // With an empty word and home false, the link text comes from net, and the dot is amber.
    m->fold = FoldInfo{.battery = 64, .model = "Fold", .home = false, .net = "LTE"};
    showGlance();
    EXPECT_LT(frameOf("glance.phone").right(), frameOf("glance.mac").left());
    EXPECT_EQ(probe("glance.link").text, "On LTE data");
    EXPECT_EQ(probe("glance.hint").text, QString::fromUtf8("Pull down or \u2325Space to search"));
    const QColor amber = pixel(stage->image(4), frameOf("glance.dot").center(), 4);
    EXPECT_EQ(amber.rgb(), QColor::fromRgbF(0.95, 0.75, 0.43).rgb());

    // Home is true here as well, so reading "Linked" rather than "Same Wi-Fi" shows that the word
    // comes first, while the dot still turns to the colour for home.
    m->fold = FoldInfo{.home = true, .word = "Linked"};
    settle();
    EXPECT_EQ(probe("glance.link").text, "Linked");
    EXPECT_EQ(pixel(stage->image(4), frameOf("glance.dot").center(), 4).rgb(), good.rgb());
    EXPECT_TRUE(present("glance.mac")) << "a computer without a battery still shows its gauge";
}

TEST_F(GlanceTest, TheMacOnlyEditionShowsTheTimeAndTheShelf) {
    macOnly = true;
    // No reading in the Mac-only edition takes the Mac's gauge out of the row, which leaves the
    // time and the hint.
    m->macBattery = -1;
    showGlance();
    EXPECT_FALSE(present("glance.phone"));
    EXPECT_FALSE(present("glance.mac"));
    EXPECT_EQ(probe("glance.hint").text, QString::fromUtf8("Pull down or \u2325Space to search"));
    // The expected text is worked out from the fixture's clock through the same clockTime, so the
    // check holds in whatever time zone and locale the test runs.
    auto shortTime = [this] {
        return clockTime(QDateTime::fromMSecsSinceEpoch(qint64(now() * 1000)).time());
    };
    EXPECT_EQ(probe("glance.time").text, shortTime());

    m->macBattery = 80;
    // The hint uses just the number of entries, so the paths need not exist.
    m->shelf = QList<QUrl>{QUrl("file:///a"), QUrl("file:///b"), QUrl("file:///c")};
    settle();
    EXPECT_TRUE(present("glance.mac"));
    EXPECT_EQ(probe("glance.hint").text,
              QString::fromUtf8("3 on the shelf \u00B7 pull down or \u2325Space to search"));
    EXPECT_EQ(probe("gauge.icon").symbols, QStringList({"laptopcomputer"}));
    // Set before macBattery, so that the face built for the new level of 15 already finds the
    // charger connected.
    power::lastAC = true;  // with the power watch's next reading
    m->macBattery = 15;
    settle();
    // Put back after settle() has built the face. The value is global and would otherwise carry
    // over into tests that run later in the process.
    power::lastAC = false;
    EXPECT_EQ(probe("gauge.icon").symbols, QStringList({"bolt.fill"})) << "the charger's bolt";

    // The pointer rests on the island for minutes: the time moves on with the clock, a moment after
    // each minute begins.
    advance(0.1);
    // Each step of 60 seconds crosses one minute boundary. Repeating it three times shows that the
    // schedule goes on firing after its first change.
    for (int minute = 0; minute < 3; ++minute) {
        advance(60);
        settle();
        EXPECT_EQ(probe("glance.time").text, shortTime()) << minute;
    }
}

}  // namespace
