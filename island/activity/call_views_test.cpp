// The call faces: their buttons' events, the ring loop on the virtual clock, titles and clocks.
#include "island/activity/call_views.h"

#include <QJsonObject>

#include "island/blocks/view_fixture.h"
#include "island/model/process.h"

using namespace ostrel;
using namespace kit;

namespace {

// Shows each call face on a stage, clicks its parts by tag, and reads back the events sent, the
// sounds recorded and the text, symbols and pixels drawn. A test sets the call on the model, shows
// a face and, after a later change, calls settle before it looks again. Time moves by advance, so
// ring steps and clock ticks fall at exact moments. Sounds and events pile up between looks, so
// tests clear them with forget or rings before counting.
class CallTest : public ViewTest {
protected:
    // Replaces the whole call, so flags such as muted start from what callIn gives and not from
    // the call before. The start is in milliseconds, hence the factor of 1000 where tests derive
    // it from now().
    void setCall(const QString& state, const QString& name = "Idris Valen", double since = 0) {
        CallInfo c = callIn(state);
        c.name = name;
        c.since = since;
        m->call = c;
    }
    void tap(const QString& tag) { click(frameOf(tag).center()); }
    // The ring sounds recorded since the last look.
    int rings() {
        // Matches the recorded text exactly, so a ring at another volume would not count. The
        // clearing below drops other recorded sounds too.
        const int n = int(fx.sounds().count("sound ring 0.5 1"));
        fx.calls.clear();
        return n;
    }
};

TEST_F(CallTest, EachButtonClicksThenWritesItsOp) {
    struct Case {
        const char* face;
        const char* tag;
        const char* op;
    };
    const Case cases[] = {
        {"ringing", "ringing.decline", "decline"},
        {"ringing", "ringing.answer", "answer"},
        {"open", "call.mute", "mute"},
        {"open", "call.speaker", "speaker"},
        {"open", "call.end", "end"},
    };
    for (const Case& c : cases) {
        const bool ringing = QLatin1String(c.face) == QLatin1String("ringing");
        setCall(ringing ? "ringing" : "active");
        if (ringing)
            show([this] { return View(RingingView{*m}); }, QSizeF(450, 100));
        else
            show([this] { return View(CallOpen{*m}); }, QSizeF(470, 100));
        // Showing the ringing face can itself play a ring; dropped here, so that the tap's sound
        // is the only one left.
        forget();
        tap(c.tag);
        EXPECT_EQ(fx.sounds(), QStringList{"sound tap 0 1"}) << c.tag;
        ASSERT_EQ(sent.size(), 1) << c.tag;
        EXPECT_EQ(sent[0], (QJsonObject{{"e", "call"}, {"op", c.op}})) << c.tag;
        EXPECT_EQ(m->call->state, ringing ? "ringing" : "active") << "the face changes nothing: " << c.tag;
    }
}

TEST_F(CallTest, MuteLooksOnlyAsThePhoneReports) {
    setCall("active");
    show([this] { return View(CallOpen{*m}); }, QSizeF(470, 100));
    forget();
    tap("call.mute");
    tap("call.mute");
    const QJsonObject mute{{"e", "call"}, {"op", "mute"}};
    EXPECT_EQ(sent, (QList<QJsonObject>{mute, mute}));
    EXPECT_EQ(probe("call.mute").symbols, QStringList({"mic.fill"}));
    // Four points in from the left and halfway down the 40-point disc: on the disc but clear of
    // the symbol, so the pixel gives the disc's own colour.
    const QPointF rim = frameOf("call.mute").topLeft() + QPointF(4, 20);
    EXPECT_LT(pixel(stage->image(2), rim, 2).alphaF(), 0.3);  // the faint disc

    // Stands for the phone's report; the two taps above left the model as it was.
    m->call.edit([](CallInfo& c) { c.muted = true; });
    settle();
    EXPECT_EQ(probe("call.mute").symbols, QStringList({"mic.slash.fill"}));
    const QColor white = pixel(stage->image(2), rim, 2);
    EXPECT_GT(white.alphaF(), 0.95);
    EXPECT_GT(white.lightness(), 240);
}

TEST_F(CallTest, RingsOncePerPeriodUntilTheCallIsNoLongerRinging) {
    setCall("ringing");
    bool shown = true;
    show([this, &shown] { return shown ? View(RingingView{*m}) : View(); }, QSizeF(450, 100));
    EXPECT_EQ(rings(), 1) << "at once";
    advance(1);
    shown = false;  // another mode covers the face
    stage->update();
    settle();
    advance(0.5);
    shown = true;  // and it comes back within the period
    stage->update();
    settle();
    // The face appeared again at 1.5 s, but the step due at 2.4 s was still pending, so ring()
    // left it alone.
    EXPECT_EQ(rings(), 0);
    advance(0.9);
    EXPECT_EQ(rings(), 1) << "2.4 s";
    advance(2.4);
    EXPECT_EQ(rings(), 1) << "4.8 s";

    // Now at 5.0 s, between the steps of 4.8 s and 7.2 s, so the pending step has to notice the
    // change by itself.
    advance(0.2);
    setCall("active");
    shown = false;
    stage->update();
    settle();
    advance(2.2);  // 7.2 s: the pass after the change
    EXPECT_EQ(rings(), 0);
    EXPECT_EQ(time.pending(), 0) << "nothing is scheduled after it";
}

TEST_F(CallTest, NothingRingsWhileScenesRender) {
    setCall("ringing");
    // Set only around show, where the face appears and would start the ring. The 5 s afterwards
    // cover two periods, so a loop that had started would be heard.
    shooting = true;
    show([this] { return View(RingingView{*m}); }, QSizeF(450, 100));
    shooting = false;
    advance(5);
    EXPECT_EQ(rings(), 0);
}

TEST_F(CallTest, TitlesStandInForAnEmptyName) {
    struct Case {
        QString name, ringing, open;
    };
    const Case cases[] = {{"Idris Valen", "Idris Valen", "Idris Valen"}, {"", "Unknown", "Call"}};
    for (const Case& c : cases) {
        // Neither title depends on the state, so one active call serves both faces.
        setCall("active", c.name);
        show([this] { return View(CallOpen{*m}); }, QSizeF(470, 100));
        EXPECT_EQ(probe("call.title").text, c.open);
        shooting = true;  // no ring for this look
        show([this] { return View(RingingView{*m}); }, QSizeF(450, 100));
        shooting = false;
        EXPECT_EQ(probe("ringing.title").text, c.ringing);
    }
}

TEST_F(CallTest, ClocksRunEverySecondAndStartAgainAfterAWake) {
    // 3599 s is 59:59, so the next tick also checks the step to the form with hours.
    setCall("active", "Idris Valen", (now() - 3599) * 1000);
    show([this] { return View(CallCompact{*m}); }, QSizeF(376, 32));
    EXPECT_EQ(probe("call.clock").text, "59:59");
    advance(1);
    settle();
    EXPECT_EQ(probe("call.clock").text, "1:00:00");

    show([this] { return View(CallOpen{*m}); }, QSizeF(470, 100));
    EXPECT_EQ(probe("call.clock").text, QString::fromUtf8("1:00:00 \u00B7 on your phone"));
    advance(0.5);
    // The wake comes 3600.5 s into the call. The old timeline would tick at 3601 and the new one
    // ticks at 3601.5, so at 3601.1 the text must still read 1:00:00, and at 3601.6 it reads
    // 1:00:01.
    m->wakeGen = m->wakeGen + 1;  // a fresh timeline, whose seconds count from now
    settle();
    advance(0.6);
    settle();
    EXPECT_EQ(probe("call.clock").text, QString::fromUtf8("1:00:00 \u00B7 on your phone"));
    advance(0.5);
    settle();
    EXPECT_EQ(probe("call.clock").text, QString::fromUtf8("1:00:01 \u00B7 on your phone"));

    // The elapsed time is negative here, and the clock holds at zero.
    setCall("active", "Idris Valen", (now() + 60) * 1000);  // a start in the future
    settle();
    EXPECT_EQ(probe("call.clock").text, QString::fromUtf8("0:00 \u00B7 on your phone"));
}

TEST_F(CallTest, AMutedCompactCallShowsTheSignAndStillBars) {
    setCall("active");
    show([this] { return View(CallCompact{*m}); }, QSizeF(376, 32));
    EXPECT_FALSE(present("call.muted"));
    advance(0.3);
    settle();
    EXPECT_GT(frameOf("call.bars").height(), 3.4);  // moving bars stand taller than the 3-point stubs

    m->call.edit([](CallInfo& c) { c.muted = true; });
    settle();
    EXPECT_EQ(probe("call.muted").symbols, QStringList({"mic.slash.fill"}));
    EXPECT_LT(frameOf("call.muted").right(), frameOf("call.bars").left());
    EXPECT_DOUBLE_EQ(frameOf("call.bars").height(), 3);
}

}  // namespace
