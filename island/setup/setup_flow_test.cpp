// The setup protocol on the virtual clock: open and close, the nudge, the trust watch and the events.
#include "island/setup/setup_flow.h"

#include "island/blocks/view_fixture.h"
#include "island/model/start_values.h"
#include "island/setup/setup_view.h"

namespace ostrel {
namespace {

// Feeds JSON lines through the wire decoder into a SetupFlow and checks what that leaves in the
// model, the recorded effects, the sent events and the animated updates. Opening, repeating and
// closing a step all go through apply(); the delayed effects come when a test moves the virtual
// clock with advance(). The flow asks for the trust through a callback that reads a fixture flag,
// so a test grants or revokes it by plain assignment. The last test calls setupEvent() directly,
// without the flow.
class SetupFlowTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        flow = std::make_unique<SetupFlow>(*m, [this] { return trusted; });
    }
    void TearDown() override {
        // The flow was built on *m, so it goes before the base fixture is torn down.
        flow.reset();
        ViewTest::TearDown();
    }
    void apply(const char* json) {
        Message message;
        // A failed assertion leaves only this helper: the flow then gets nothing, while the
        // calling test runs on.
        ASSERT_TRUE(Wire::decodeLine(json, std::strlen(json), message)) << json;
        flow->apply(message);
    }
    int pings() const { return int(fx.sounds().count("sound ping 0 1")); }
    // Whether a write ran under the nudge's last spring.
    bool reapplied() const {
        // Matched by equality of the whole animation, so these two numbers must stay the same as
        // those of the flow's last spring.
        const kit::Animation last = kit::Animation::spring(0.55, 0.8);
        for (const kit::Transaction& t : updates)
            if (t.animation == last) return true;
        return false;
    }

    bool trusted = false;
    std::unique_ptr<SetupFlow> flow;
};

constexpr auto wake = R"({"t":"setup","step":"wake"})";
constexpr auto access = R"({"t":"setup","step":"access"})";

TEST_F(SetupFlowTest, AMessageWithoutAUsableStepCloses) {
    for (const char* closing :
         {R"({"t":"setup"})", R"({"t":"setup","step":""})", R"({"t":"setup","step":7})"}) {
        // Opened anew for each closing line, on the access step because that one starts the watch.
        // The two flags are set by hand to show that the close clears them.
        apply(access);
        m->setupAsked = true;
        m->typing = true;
        forget();
        apply(closing);
        EXPECT_FALSE(m->setup) << closing;
        EXPECT_FALSE(m->setupAsked) << closing;
        EXPECT_FALSE(m->typing) << closing;
        EXPECT_FALSE(flow->watching()) << closing;
        EXPECT_EQ(fx.calls, QStringList{"takeKeys false"}) << closing;
        EXPECT_TRUE(sent.isEmpty()) << closing;
    }
}

TEST_F(SetupFlowTest, ARepeatPingsSwellsAndShowsTheSameCardAgainWithoutReEntering) {
    show([this] { return SetupView{*m}.body(); });
    apply(wake);
    settle();
    forget();
    apply(wake);
    // The ping and the swell start at 0.5 s, the swell ends at 0.82 s and the card is written
    // again at 1.37 s. Each pair of advances brackets one of these moments to 0.01 s.
    advance(0.49);
    EXPECT_EQ(pings(), 0);
    EXPECT_FALSE(m->setupSwell);
    advance(0.01);
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(m->setupSwell);
    advance(0.31);
    EXPECT_TRUE(m->setupSwell);
    advance(0.01);
    EXPECT_FALSE(m->setupSwell);
    advance(0.54);
    EXPECT_FALSE(reapplied());
    advance(0.01);
    EXPECT_TRUE(reapplied()) << "1.37 s after the repeat";
    // Read in the same instant as the second write: a card coming in anew would still be faded
    // here.
    const kit::Probe card = probe("setup.card");
    EXPECT_FALSE(card.leaving);
    EXPECT_EQ(card.opacity, 1) << "the card did not come in again";
    advance(3);
    EXPECT_EQ(pings(), 1);
}

TEST_F(SetupFlowTest, RepeatsBeforeTheSwellEachNudgeOnceMore) {
    apply(wake);
    forget();
    apply(wake);
    advance(0.1);
    apply(wake);
    advance(0.1);
    apply(wake);  // 0.2 s: the first swell is still 0.3 s away
    // Now at 0.55 s: the first swell has begun at 0.5 s, and those of the other two repeats are
    // due at 0.6 s and 0.7 s. The next repeat adds no fourth ping.
    advance(0.35);
    apply(wake);  // swelling: only the held info is replaced
    advance(3);
    EXPECT_EQ(pings(), 3);
}

TEST_F(SetupFlowTest, WhatComesDuringANudgeStays) {
    apply(wake);
    apply(wake);
    advance(0.2);
    apply(R"({"t":"setup"})");
    advance(2);
    EXPECT_FALSE(m->setup) << "a close during the nudge stays closed";
    EXPECT_EQ(pings(), 1) << "the swell still runs";
    EXPECT_FALSE(m->setupSwell);

    apply(wake);
    apply(wake);
    advance(0.7);  // swelling
    apply(R"({"t":"setup","step":"code"})");
    // Two more seconds pass the moment of the second write, 1.37 s after the repeat, which must
    // not bring the older wake card back.
    advance(2);
    ASSERT_TRUE(m->setup);
    EXPECT_EQ(m->setup->step, "code");
}

TEST_F(SetupFlowTest, TheTrustIsWatchedOnlyWhileTheAccessCardShows) {
    apply(access);
    EXPECT_TRUE(flow->watching());
    m->setupAsked = true;
    trusted = true;
    apply(access);  // a repeat reads the trust at once
    EXPECT_TRUE(m->setupTrusted);
    EXPECT_TRUE(flow->watching());
    EXPECT_TRUE(m->setupAsked);
    EXPECT_TRUE(fx.sounds().filter("paired").isEmpty()) << "a trust read at once is no grant";

    apply(R"({"t":"setup","step":"switches"})");
    EXPECT_FALSE(flow->watching());
    EXPECT_FALSE(m->setupAsked);
    // A poll still running would read this within the two seconds and clear setupTrusted.
    trusted = false;
    advance(2);
    EXPECT_TRUE(m->setupTrusted) << "no poll runs any more";
}

TEST_F(SetupFlowTest, AGrantPlaysPairedOnceWithinAPollAndARevokeIsSilent) {
    apply(access);
    // A second without the trust comes first, so that a poll finds the grant and not the reading
    // made on opening.
    advance(1);
    forget();
    trusted = true;
    advance(0.6);
    EXPECT_TRUE(m->setupTrusted);
    EXPECT_EQ(fx.sounds(), QStringList{"sound paired 0 1"});
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_EQ(updates.last().animation, openSpring);
    advance(3);
    EXPECT_EQ(fx.sounds().size(), 1);

    trusted = false;
    advance(0.6);
    EXPECT_FALSE(m->setupTrusted);
    EXPECT_EQ(fx.sounds().size(), 1);
}

TEST_F(SetupFlowTest, AnEventIsOneObjectOfThreeStrings) {
    setupEvent("yes", "");
    // Quotes, braces and a line break in the value stay text: they neither end the object early
    // nor start a second one.
    setupEvent("pair", "192.168.1.20:37215 \"}\n{");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], (QJsonObject{{"e", "setup"}, {"do", "yes"}, {"v", ""}}));
    EXPECT_EQ(sent[1], (QJsonObject{{"e", "setup"}, {"do", "pair"}, {"v", "192.168.1.20:37215 \"}\n{"}}));
}

}  // namespace
}  // namespace ostrel
