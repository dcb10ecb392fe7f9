// The live card: its events and sounds, its buttons, its choice of track and the size of its value.
#include "island/activity/live_card.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;

using namespace kit;

namespace {

class CardTest : public ViewTest {
protected:
    void showCard(const LiveInfo& a) {
        // Stored in the fixture because the closure reads it through this whenever the card is
        // built; a reference to the argument could outlive the caller's record.
        card = a;
        // The height is left unset, so the card takes the height its rows need.
        show([this] { return LiveCard(*m, card); }, QSizeF(430, unset));
    }
    void click(const QString& tag) {
        const QPointF at = frameOf(tag).center();
        // Press and release at the same point make a tap. The point is taken beforehand, because
        // the action may change the layout or remove the view.
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    // A plain running ride with two actions and no detail. The tests copy it and change just the
    // fields they are about.
    static LiveInfo ride() {
        LiveInfo a;
        a.key = "r";
        a.pkg = "com.ubercab";
        a.app = "Uber";
        a.kind = "ride";
        a.title = "Your driver is on the way";
        a.actions = {"Contact", "Share trip"};
        return a;
    }
    LiveInfo card;
};

TEST_F(CardTest, BodyOpensTheAppAndAButtonSendsOnlyItsAction) {
    showCard(ride());
    // The title has no action of its own, so the tap reaches the card, which opens the app without
    // a sound.
    click("live.card.title");
    EXPECT_EQ(sent, QList<QJsonObject>({{{"e", "liveOpen"}, {"pkg", "com.ubercab"}, {"app", "Uber"}}}));
    EXPECT_TRUE(fx.sounds().isEmpty());

    // Clears what the first tap recorded, so the next comparison covers the button alone.
    forget();
    click("live.action.0");
    // Comparing the whole list also proves that the card's own tap did not send liveOpen along
    // with the action.
    EXPECT_EQ(sent, QList<QJsonObject>({{{"e", "liveAction"}, {"key", "r"}, {"label", "Contact"}}}));
    EXPECT_EQ(fx.sounds(), QStringList{"sound tap 0 1"});
}

TEST_F(CardTest, EmptySpaceOfTheCardIsPartOfItsTap) {
    showCard(ride());
    const QRectF card = frameOf("live.card");
    // The ride has two actions, so index 1 is the last button, and what follows it in the row is
    // the spacer.
    const QRectF buttons = frameOf("live.action.1");
    const QPointF beside(buttons.right() + 40, buttons.center().y());  // right of the last button
    // If the point lay outside the card, a missing tap would say nothing about the empty space, so
    // the test stops here.
    ASSERT_LT(beside.x(), card.right());
    stage->pointerDown(beside);
    stage->pointerUp(beside);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.value(0).value("e"), "liveOpen");
}

TEST_F(CardTest, ButtonRow) {
    struct Case {
        const char* name;
        int actions;
        bool sticky, done;
        int shown;
        bool gotIt;
    };
    // Got it depends on sticky and done together and is not counted among the three actions: two
    // actions with both flags give three buttons in all.
    const Case cases[] = {
        {"six actions show the first three", 6, false, false, 3, false},
        {"done and sticky without actions: only Got it", 0, true, true, 0, true},
        {"done, not sticky, no actions: no row", 0, false, true, 0, false},
        {"sticky, not done: no Got it", 1, true, false, 1, false},
        {"actions and Got it", 2, true, true, 2, true},
    };
    for (const Case& c : cases) {
        LiveInfo a = ride();
        a.actions.clear();
        for (int i = 0; i < c.actions; ++i) a.actions << QString("A%1").arg(i);
        a.sticky = c.sticky;
        a.done = c.done;
        showCard(a);
        // Looks one index past the limit of three, so a fourth button would be noticed.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(present(QString("live.action.%1").arg(i)), i < c.shown) << c.name << i;
        EXPECT_EQ(present("live.gotit"), c.gotIt) << c.name;
        // The gap can be measured only where at least two action buttons are shown.
        if (c.shown > 1) {
            EXPECT_NEAR(frameOf("live.action.1").left() - frameOf("live.action.0").right(), 8, 0.01);
        }
        if (c.shown > 0) {
            EXPECT_EQ(frameOf("live.action.0").left(), 0) << "kept at the leading edge";
        }
    }
}

TEST_F(CardTest, GotItDropsEveryRecordOfTheKey) {
    LiveInfo a = ride();
    a.actions.clear();
    a.sticky = a.done = true;
    LiveInfo other = ride();
    other.key = "o";
    // The same key stands on both sides of another record, so removing just the first match, or
    // just neighbours, would fail.
    m->lives = QList<LiveInfo>{a, other, a};
    showCard(a);
    click("live.gotit");
    // One press sends one message, although two records leave the list.
    EXPECT_EQ(sent, QList<QJsonObject>({{{"e", "liveDrop"}, {"key", "r"}}}));
    EXPECT_EQ(fx.sounds(), QStringList{"sound drop 0 1"});
    EXPECT_EQ(m->lives.get(), QList<LiveInfo>{other});
}

TEST_F(CardTest, HostStringsStayInsideTheirFields) {
    LiveInfo a = ride();
    // Pasted into JSON text by hand, this key would close its string and add a second "e" field.
    // The test expects it back unchanged as a value.
    a.key = "k\",\"e\":\"forged";
    a.actions = {"Line\nbreak \"quoted\""};
    showCard(a);
    click("live.action.0");
    ASSERT_EQ(sent.size(), 1);
    // Exactly three fields: e, key and label. An extra one would mean that part of a string had
    // become structure.
    EXPECT_EQ(sent[0].size(), 3);
    EXPECT_EQ(sent[0].value("e"), "liveAction");
    EXPECT_EQ(sent[0].value("key"), a.key);
    EXPECT_EQ(sent[0].value("label"), a.actions[0]);
}

TEST_F(CardTest, TrackByKindStageAndTimes) {
    struct Case {
        const char* name;
        QString kind;
        qint64 stage;
        double progress;
        bool window;
        const char* track;  // nullptr: none
    };
    // The rows set the rules against each other: a stage beats progress for a parcel, a stage is
    // ignored for a ride, and timer and sport get no track even with a progress of 0.5.
    const Case cases[] = {
        {"food with a stage", "food", 1, -1, true, "stage.track"},
        {"food without a stage but with a window", "food", -1, -1, true, "ride.track"},
        {"parcel at stage 2 whatever its times", "parcel", 2, 0.5, true, "stage.track"},
        {"a ride's window", "ride", -1, -1, true, "ride.track"},
        {"a download's progress", "progress", -1, 0.3, false, "ride.track"},
        {"a stage on another kind means nothing", "ride", 2, -1, false, nullptr},
        {"timer with a window", "timer", -1, 0.5, true, nullptr},
        {"sport with progress", "sport", -1, 0.5, false, nullptr},
        {"nothing to draw", "other", -1, -1, false, nullptr},
    };
    for (const Case& c : cases) {
        LiveInfo a = ride();
        a.kind = c.kind;
        a.stage = c.stage;
        a.progress = c.progress;
        if (c.window) {
            // now() is in seconds and the record's times in milliseconds. The window runs one
            // minute either way, which puts the present at its middle.
            a.at = now() * 1000 - 60000;
            a.endsAt = now() * 1000 + 60000;
        }
        showCard(a);
        // Both tags are checked in every case, so drawing the wrong track or both fails. A null
        // track makes the expectation false for each of them.
        for (const char* tag : {"stage.track", "ride.track"})
            EXPECT_EQ(present(tag), c.track && QString(c.track) == tag) << c.name << " " << tag;
    }
}

TEST_F(CardTest, DetailLineOnlyWhenItSaysMore) {
    const struct {
        const char* text;
        // The third text equals the title set by ride(), so it is hidden although it is not empty.
        bool shown;
    } cases[] = {{"Toyota Camry", true}, {"", false}, {"Your driver is on the way", false}};
    for (const auto& c : cases) {
        LiveInfo a = ride();
        a.text = c.text;
        showCard(a);
        EXPECT_EQ(present("live.card.detail"), c.shown) << c.text;
    }
}

TEST_F(CardTest, ValueIsLargeUpToNineCharacters) {
    auto valueHeight = [&](const QString& status) {
        LiveInfo a = ride();
        a.short_ = status;
        showCard(a);
        return frameOf("live.card.value").height();
    };
    const double large = valueHeight("Delivered");   // 9
    const double small = valueHeight("Delivered!");  // 10
    // The sizes are 22 and 14 points, a ratio of about 1.57. Asking for 1.4 leaves room for
    // rounding in the font's line height.
    EXPECT_GT(large, small * 1.4);
    // Nine accented letters are nine characters, though 18 UTF-16 units.
    const QString accented = QStringLiteral(u"e\u0301");
    EXPECT_NEAR(valueHeight(accented.repeated(9)), large, 0.5);
    // Ten accented letters must drop to the small size just as "Delivered!" does, so the limit is
    // shown from both sides.
    EXPECT_NEAR(valueHeight(accented.repeated(10)), small, 0.5);
}

TEST(CharacterCount, CountsWhatAReaderSees) {
    EXPECT_EQ(characterCount(""), 0);
    // Spaces count as characters too.
    EXPECT_EQ(characterCount("1 h 5"), 5);
    // Four UTF-16 units make three characters: the joined e, the t and the single-unit é.
    EXPECT_EQ(characterCount(QStringLiteral(u"e\u0301t\u00e9")), 3);  // a combining accent joins its letter
    // The flag is a pair of regional indicators and the thumb carries a skin tone, so eight UTF-16
    // units are seen as two characters.
    EXPECT_EQ(characterCount(QStringLiteral(u"🇨🇦👍🏽")), 2);
}

}  // namespace
