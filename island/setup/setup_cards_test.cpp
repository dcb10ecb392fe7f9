// The cards through synthetic input on the virtual clock: every control's event and sound, the
// switches status, the look marks, the access forms, the layouts and the keyboard.
#include <QJsonDocument>

#include "island/blocks/view_fixture.h"
#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/kit/accessible.h"
#include "island/setup/setup_card.h"
#include "island/setup/setup_flow.h"
#include "island/setup/setup_info.h"
#include "island/setup/setup_view.h"

namespace ostrel {
namespace {

// Drives the setup cards with taps, keys and text on a stage whose clock moves only when told.
// showCard decodes a JSON line as the wire would, puts the info into the island and shows a new
// SetupView, while change swaps the info under the view already on show. Controls are found by tag
// and tapped at their center. Results are read from the sent events, the recorded effect calls,
// the accessible texts, frames and rendered pixels. Tests call forget() first when they want only
// what the next action causes. Most set the island's setup directly; the access card test goes
// through SetupFlow, because it needs the trust poll.
class SetupCardsTest : public ViewTest {
protected:
    void showCard(const char* json) {
        Message message;
        // ASSERT_TRUE returns from the function it stands in, so a helper that uses it must return
        // void, and the calling test goes on after a failure here.
        ASSERT_TRUE(Wire::decodeLine(json, std::strlen(json), message)) << json;
        m->setup = setupInfo(message);
        show([this] { return SetupView{*m}.body(); });
    }
    // Use this and not showCard for what has to live across steps, such as typed text and the
    // count of typing views.
    void change(const char* json) {
        Message message;
        ASSERT_TRUE(Wire::decodeLine(json, std::strlen(json), message)) << json;
        m->setup = setupInfo(message);
        settle();
    }
    void tap(const QString& tag) {
        ASSERT_TRUE(present(tag)) << tag.toStdString();
        const QPointF at = frameOf(tag).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
        settle();
    }
    void tapControl(const QString& label) { tap(Card::tagOf(label)); }
    // The text drawn in the tagged view's frame, as assistive technologies read it ("" for none).
    QString textOf(const QString& tag) {
        const QRectF f = frameOf(tag);
        // The frame is the link between the tagged view and its accessible item: it must match
        // exactly, and the first item that has it wins.
        for (const kit::AccessibleItem& item : kit::accessibleItems(*stage))
            if (item.frame == f) return item.name;
        return {};
    }
    QStringList texts() {
        QStringList out;
        for (const kit::AccessibleItem& item : kit::accessibleItems(*stage)) out << item.name;
        return out;
    }
    // Has the same shape as the object setupEvent sends. "v" is there even when the value is
    // empty, because the tests compare whole objects.
    QJsonObject event(const QString& what, const QString& value = {}) {
        return QJsonObject{{"e", "setup"}, {"do", what}, {"v", value}};
    }
    void type(const QString& text) { stage->inputMethod(text); }
};

// Some rows pin more than a name. The notch switch sends the state it should go to, so a tap while
// useNotch is true gives "0". A dot entry without a color still takes its index, which is why the
// third entry is setup.dot:2. Pair joins address and code with a space, so two empty fields send "
// ".
TEST_F(SetupCardsTest, EveryControlSendsOneEventAfterItsSound) {
    // The recorded form of playSound(name, 0, gain). The controls under "own" play the tick at
    // full gain, where a link plays it at half.
    const QString go = "sound tap 0 1", link = "sound tick 0 0.5", own = "sound tick 0 1";
    struct Control {
        const char* json;
        QString control;  // a label, or a tag with a dot
        QString what;     // "" for no event
        QString value;
        QString sound;  // "" for none
        // Labels tapped beforehand to bring the card into the state under test, such as "Reply" to
        // open the field that has "Send".
        QStringList first = {};
    } table[] = {
        {R"({"step":"wake"})", "Start", "start", "", go},
        {R"({"step":"code"})", "I already have the app", "have", "", link},
        {R"({"step":"code"})", "It can't find my Mac", "lost", "", link},
        {R"({"step":"have"})", "It can't find my Mac", "lost", "", link},
        {R"({"step":"have"})", "Back to the code", "back", "", link},
        {R"({"step":"lost"})", "Try again", "have", "", go},
        {R"({"step":"lost"})", "Get the app again", "back", "", link},
        {R"({"step":"same","code":"123456"})", "Yes, pair", "yes", "", go},
        {R"({"step":"same","code":"123456"})", "No", "no", "", go},
        {R"({"step":"declined"})", "Back", "back", "", link},
        {R"({"step":"switches","perms":5})", "Continue", "next", "", go},
        {R"({"step":"switches","perms":0})", "Skip for now", "next", "", go},
        {R"({"step":"look","useNotch":true})", "setup.notch", "notch", "0", own},
        {R"({"step":"look","useNotch":false})", "setup.notch", "notch", "1", own},
        {R"({"step":"look","dots":[["mint","#7fe3d6"],["sun","ffb020"]]})", "setup.dot:0", "accent", "mint",
         own},
        {R"({"step":"look","dots":[["x"],["sun","ffb020"],["sun","ffb020"]]})", "setup.dot:2", "accent",
         "sun", own},
        {R"({"step":"look"})", "setup.look:light", "look", "light", ""},
        {R"({"step":"look"})", "Continue", "next", "", go},
        {R"({"step":"look"})", "Back", "back", "", link},
        {R"({"step":"access"})", "Not now", "next", "", link},
        {R"({"step":"access"})", "Open System Settings", "", "", go},
        {R"({"step":"access"})", "Not now", "next", "", link, {"Open System Settings"}},
        {R"({"step":"live"})", "Set it up", "adb", "", go},
        {R"({"step":"live"})", "Later", "later", "", go},
        {R"({"step":"live"})", "Back", "back", "", link},
        {R"({"step":"adb","error":"No."})", "Try again", "adb", "", go},
        {R"({"step":"adb"})", "Use a 6-digit code instead", "digits", "", link},
        {R"({"step":"adb"})", "Later", "later", "", link},
        {R"({"step":"digits"})", "Pair", "pair", " ", go},
        {R"({"step":"digits"})", "Use the QR code", "adb", "", link},
        {R"({"step":"ready"})", "Open it", "open", "", go},
        {R"({"step":"ready"})", "Finish setup", "later", "", go},
        {R"({"step":"done"})", "Done, open Pelloran", "open", "", go},
        {R"({"step":"done","dnd":true})", "Add the two Do Not Disturb shortcuts", "dnd", "", link},
        {R"({"step":"done","noteTitle":"Suvi","noteReply":true})", "Reply", "", "", go},
        {R"({"step":"done","noteTitle":"Suvi","noteReply":true})", "Send", "reply", "", go, {"Reply"}},
        {R"({"step":"done","noteTitle":"Suvi","noteReply":true})",
         "Done, open Pelloran",
         "open",
         "",
         go,
         {"Reply"}},
    };
    for (const Control& c : table) {
        const std::string name = std::string(c.json) + " " + c.control.toStdString();
        // A new island for each row, so that a flag set by an earlier one, such as setupAsked,
        // does not change the next card. The effects have to be attached again each time.
        m = std::make_unique<Island>();
        m->useEffects(&fx);
        showCard(c.json);
        for (const QString& label : c.first) tapControl(label);
        // Drops what showing the card and the preparing taps caused, so one event and one sound at
        // most are left to compare.
        forget();
        // A name with a dot, like "setup.dot:0", is used as a tag; any other is a label, so
        // "Start" becomes "setup:Start". A label in the table therefore must not contain a dot.
        tap(c.control.contains('.') ? c.control : Card::tagOf(c.control));
        if (c.what.isEmpty())
            EXPECT_TRUE(sent.isEmpty()) << name;
        else
            EXPECT_EQ(sent, QList<QJsonObject>{event(c.what, c.value)}) << name;
        EXPECT_EQ(fx.sounds(), c.sound.isEmpty() ? QStringList() : QStringList{c.sound}) << name;
    }
}

// Neither button sends an event. The first sets the island's setupAsked flag, and the second opens
// the reply field within the card.
TEST_F(SetupCardsTest, OpenSystemSettingsTurnsTheCardToWaitingAndReplyOpensTheField) {
    showCard(R"({"step":"access"})");
    tapControl("Open System Settings");
    EXPECT_TRUE(m->setupAsked);
    EXPECT_TRUE(texts().contains("Switch Pelloran on.")) << texts().join(" | ").toStdString();

    showCard(R"({"step":"done","noteTitle":"Suvi","noteReply":true})");
    EXPECT_FALSE(present("setup.field:3"));
    tapControl("Reply");
    EXPECT_TRUE(present("setup.field:3"));
    EXPECT_TRUE(present(Card::tagOf("Send")));
}

// perms is a bit mask in which bit i lights chip i: 5 is binary 101, so chips 0 and 2 are lit and
// the status says "2 of 7 on". 128 has only bit 7, beyond the seven chips, and counts as none. A
// value of -1 leaves its part out of the status, and with both at -1 the status is empty. The
// button says "Continue" once at least one chip is lit.
TEST_F(SetupCardsTest, TheSwitchesStatusCountsTheLitChips) {
    struct Case {
        qint64 perms, battery;
        QString status, button;
        QList<int> lit;
    } table[] = {
        {5, -1, "2 of 7 on", "Continue", {0, 2}},
        {0, -1, "0 of 7 on", "Skip for now", {}},
        {-1, 64, "64%", "Skip for now", {}},
        {127, 80, "7 of 7 on · 80%", "Continue", {0, 1, 2, 3, 4, 5, 6}},
        {128, 0, "0 of 7 on · 0%", "Skip for now", {}},
        {-1, -1, "", "Skip for now", {}},
    };
    for (const Case& c : table) {
        const std::string name = std::to_string(c.perms) + "/" + std::to_string(c.battery);
        const QByteArray json =
            QStringLiteral(R"({"step":"switches","phone":"Fold","perms":%1,"battery":%2})")
                .arg(c.perms)
                .arg(c.battery)
                .toUtf8();
        showCard(json.constData());
        EXPECT_EQ(textOf("setup.status"), c.status) << name;
        EXPECT_TRUE(present(Card::tagOf(c.button))) << name;
        const QImage image = stage->image(2);
        for (int i = 0; i < 7; ++i) {
            const QRectF f = frameOf(QStringLiteral("setup.chip:%1").arg(i));
            // Half the height in from the left clears even a fully rounded end, and 2 points below
            // the top edge stays above the label, so the sample hits plain background.
            const QColor bg = pixel(image, {f.left() + f.height() / 2, f.top() + 2}, 2);
            // Compares both ways: a lit chip must have the accent, and an unlit one must not.
            EXPECT_EQ(bg.rgb() == accent.rgb(), c.lit.contains(i)) << name << " chip " << i;
        }
    }
}

TEST_F(SetupCardsTest, TheNumberReadsAsTwoGroupsOfThree) {
    showCard(R"({"step":"same","code":"482913"})");
    const QRectF third = frameOf("setup.digit:2"), fourth = frameOf("setup.digit:3");
    // The only gap in the row is the one between the third and fourth digit; the loop below checks
    // that the other neighbors touch.
    EXPECT_NEAR(fourth.left() - third.right(), 16, 0.01);
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(frameOf(QStringLiteral("setup.digit:%1").arg(i)).width(), third.width(), 0.01) << i;
        if (i == 3) continue;
        EXPECT_NEAR(frameOf(QStringLiteral("setup.digit:%1").arg(i)).left(),
                    frameOf(QStringLiteral("setup.digit:%1").arg(i - 1)).right(), 0.01)
            << i;
    }
    showCard(R"({"step":"same","code":"48"})");
    EXPECT_NEAR(frameOf("setup.digit:1").left(), frameOf("setup.digit:0").right(), 0.01);
    // The emoji is two UTF-16 units. Cutting the code by units would give four cells and half an
    // emoji in the second, while cutting by characters gives three, so there is no setup.digit:3.
    showCard(R"({"step":"same","code":"4😀8"})");
    EXPECT_EQ(textOf("setup.digit:1"), "😀") << "one character, not half of one";
    EXPECT_FALSE(present("setup.digit:3"));
}

TEST_F(SetupCardsTest, TheLookCardFollowsTheNotchAndMarksTheChosenDotAndLook) {
    // The title depends on both flags, but useNotch changes it only where there is a notch. The
    // switch's label follows hasNotch alone, and the line checked last in the loop follows
    // useNotch alone.
    struct Title {
        bool hasNotch, useNotch;
        QString title, first;
    } titles[] = {{true, true, "Make this notch yours.", "Use the notch"},
                  {true, false, "No notch, then.", "Use the notch"},
                  {false, true, "Make it yours.", "Use the top of the screen"},
                  {false, false, "Make it yours.", "Use the top of the screen"}};
    for (const Title& t : titles) {
        // Set before the card is shown, because the setup info does not carry it.
        m->hasNotch = t.hasNotch;
        showCard(t.useNotch ? R"({"step":"look","useNotch":true})" : R"({"step":"look","useNotch":false})");
        const QStringList shown = texts();
        EXPECT_TRUE(shown.contains(t.title)) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(t.first)) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(t.useNotch
                                       ? "Calls, music, notifications and transfers land here"
                                       : "Everything stays in a window. Turn it on any time in Settings"));
    }

    // One color is written with a "#" and the other without, and both forms are valid. The accent
    // names the second dot, so that is the one enlarged to 1.12.
    showCard(R"({"step":"look","accent":"sun","look":"dark","dots":[["mint","#7fe3d6"],["sun","ffb020"]]})");
    EXPECT_EQ(probe("setup.dot:0").scale, 1);
    EXPECT_NEAR(probe("setup.dot:1").scale, 1.12, 1e-9);
    QImage image = stage->image(2);
    const QColor sun = pixel(image, frameOf("setup.dot:1").center(), 2);
    // ffb020 as fractions of 255: 255 gives 1.0, 176 gives 0.69 and 32 gives about 0.125.
    EXPECT_NEAR(sun.redF(), 1.0, 0.01);
    EXPECT_NEAR(sun.greenF(), 0.69, 0.01);
    EXPECT_NEAR(sun.blueF(), 0.13, 0.01);
    // The ring lies outside the marked dot only.
    for (int i : {0, 1}) {
        const QRectF f = frameOf(QStringLiteral("setup.dot:%1").arg(i));
        EXPECT_EQ(pixel(image, {f.center().x(), f.top() - 4.5}, 2).alphaF() > 0.5, i == 1) << i;
    }
    // Reads the opacity just inside a choice's top left corner, away from its text. It takes the
    // image by reference, so it reads the new picture once image is assigned again below. "auto"
    // is not chosen in either card and serves as the level of an unmarked choice.
    auto highlight = [&](const char* entry) {
        const QRectF f = frameOf(QStringLiteral("setup.look:") + entry);
        return pixel(image, {f.left() + 3, f.top() + 3}, 2).alphaF();
    };
    EXPECT_GT(highlight("dark"), highlight("auto") + 0.05);
    EXPECT_NEAR(highlight("light"), highlight("auto"), 0.01);

    showCard(R"({"step":"look","look":"Dark"})");
    image = stage->image(2);
    EXPECT_NEAR(highlight("dark"), highlight("auto"), 0.01) << "compared exactly";
    // Without dots the segment (2 points round its choices) stands at the trailing edge.
    EXPECT_EQ(frameOf("setup.look:dark").right(), frameOf("setup.card").right() - 36 - 2);
}

TEST_F(SetupCardsTest, TheNotchSwitchTellsAssistiveTechnologiesWhatItIs) {
    showCard(R"({"step":"look","useNotch":false})");
    const QRectF f = frameOf("setup.notch");
    // Without this flag the test would pass when no item has the switch's frame, as the loop would
    // then check nothing.
    bool found = false;
    for (const kit::AccessibleItem& item : kit::accessibleItems(*stage)) {
        if (item.frame != f) continue;
        found = true;
        EXPECT_EQ(item.role, kit::AccessibleItem::Role::button);
        // The name stays the same whichever way the switch stands; its state is in the value.
        EXPECT_EQ(item.name, "Use the notch");
        EXPECT_EQ(item.value, "Off");
    }
    EXPECT_TRUE(found);
}

TEST_F(SetupCardsTest, TheAccessCardNarrowsWhileWaitingAndAGrantShowsTheVolume) {
    bool trusted = false;
    // The flow reads the local variable through the reference at each poll, so setting it to true
    // below plays the part of the user granting access.
    SetupFlow flow(*m, [&] { return trusted; });
    flow.apply(Message{{"t", "setup"}, {"step", "access"}});
    show([this] { return SetupView{*m}.body(); });
    EXPECT_EQ(frameOf("setup.card").width(), 520);
    tapControl("Open System Settings");
    // The tap sets setupAsked, and the card narrows while that is set and trust has not come.
    EXPECT_EQ(frameOf("setup.card").width(), 400);
    trusted = true;
    // One poll interval, enough for the flow to read the new answer and set setupTrusted.
    advance(0.6);
    settle();
    EXPECT_EQ(frameOf("setup.card").width(), 520);
    EXPECT_TRUE(texts().contains("There it is."));

    // The level swings between 39 and 117 of the bar's 150 points.
    const double period = 2 * M_PI / 1.9;
    auto at = [&](double phase) {  // the next moment where 1.9 t is phase, modulo a turn
        const double t = time.wallTime() - referenceDate;
        // The time since the reference date is far larger than phase / 1.9, so the difference is
        // negative, and fmod keeps that sign; adding one period makes it a wait forward. With t =
        // 5 and a phase of pi / 2, 0.83 - 5 = -4.17 leaves -0.87, and adding 3.31 gives a wait of
        // 2.44 s. Then 1.9 * 7.44 is 14.14, which is pi / 2 after two full turns.
        double wait = std::fmod(phase / 1.9 - t, period);
        if (wait < 0) wait += period;
        advance(wait);
        show([this] { return SetupView{*m}.body(); });  // a fresh bar reads the clock now
        return frameOf("setup.volume").width();
    };
    // A quarter turn puts the sine at 1 and three quarters at -1, the two ends of the swing.
    EXPECT_NEAR(at(M_PI / 2), 117, 0.1);
    EXPECT_NEAR(at(3 * M_PI / 2), 39, 0.1);
}

TEST_F(SetupCardsTest, WithoutAQrCodeTheAdbColumnTakesTheWholeWidth) {
    showCard(R"({"step":"adb"})");
    // Without a code the column is 588 points wide; with one it gives up 28 + 172 = 200 of them
    // and is left with 388.
    EXPECT_EQ(frameOf("setup.column").width(), 660 - 72);
    showCard(R"({"step":"adb","qr":"WIFI:T:ADB;S:studio-123;P:987654;;"})");
    EXPECT_EQ(frameOf("setup.column").width(), 660 - 72 - 28 - 172);
}

TEST_F(SetupCardsTest, TheDigitsCardHoldsTheKeyboardAndKeepsWhatWasTyped) {
    showCard(R"({"step":"digits"})");
    EXPECT_TRUE(m->typing);
    // One call although the card has two fields: the keyboard is taken for the card, not for each
    // field.
    EXPECT_EQ(fx.calls, QStringList{"takeKeys true"});
    // The island takes the keyboard at once, but the caret comes only when the delayed step in
    // holdsKeys sets the focus box.
    EXPECT_FALSE(stage->wantsTextInput());
    advance(0.15);
    settle();
    ASSERT_TRUE(stage->wantsTextInput()) << "the address field has the caret 0.15 s later";
    type("192.168.1.20:37215");
    // Moves the caret from the address to the code. The space at the end of the code typed next is
    // deliberate, to show that it is sent as typed.
    stage->key(Qt::Key_Tab);
    type("123456 ");

    // This card has no field, so the count of typing views falls to 0 and the keyboard is given
    // back.
    change(R"({"step":"adb"})");
    EXPECT_FALSE(m->typing);
    EXPECT_EQ(fx.calls.last(), "takeKeys false");
    change(R"({"step":"digits","error":"Try once more."})");
    advance(0.15);
    settle();
    type("!");  // the caret is back in the address field
    forget();
    tapControl("Pair");
    ASSERT_EQ(sent.size(), 1);
    // The first address and code are still there after the visit to the other card, with "!" added
    // at the end of the address. The value is address, space, code, and its last space belongs to
    // the code.
    EXPECT_EQ(sent[0], event("pair", "192.168.1.20:37215! 123456 "))
        << QJsonDocument(sent[0]).toJson().toStdString();
}

TEST_F(SetupCardsTest, TheReplyFieldTakesTheKeyboardAndReturnSendsWithoutASound) {
    showCard(R"({"step":"done","noteTitle":"Suvi","noteText":"Croissants?","noteReply":true})");
    EXPECT_FALSE(m->typing) << "only the open field holds the keyboard";
    tapControl("Reply");
    EXPECT_TRUE(m->typing);
    advance(0.15);
    settle();
    ASSERT_TRUE(stage->wantsTextInput());
    type("On my way");
    forget();
    // Return sends from the field itself and not through the button, so the button's tap sound is
    // not played.
    stage->key(Qt::Key_Return);
    EXPECT_EQ(sent, QList<QJsonObject>{event("reply", "On my way")});
    EXPECT_TRUE(fx.sounds().isEmpty());
    tapControl("Send");
    EXPECT_EQ(sent.last(), event("reply", "On my way")) << "the text stays";

    // Straight to another card that types: the keyboard stays with the island.
    forget();
    // The new card appears before the old one goes, so the count runs 1, 2, 1 and never reaches 0.
    // That is why no takeKeys call is recorded, neither false nor true.
    change(R"({"step":"digits"})");
    EXPECT_TRUE(m->typing);
    EXPECT_TRUE(fx.starting("takeKeys").isEmpty()) << fx.calls.join(" | ").toStdString();
    change(R"({"step":"ready"})");
    EXPECT_FALSE(m->typing);
    EXPECT_EQ(fx.calls.last(), "takeKeys false");
}

TEST_F(SetupCardsTest, TheDemoNoteCutsItsTextAndShowsTheTitlesFirstCharacter) {
    showCard(
        R"({"step":"done","noteApp":"Signal","noteTitle":"😀 Party","noteText":"One long line of text that goes on and on.\nA second line that is long as well, on and on.\nA third line."})");
    EXPECT_EQ(textOf("setup.avatar"), "😀");
    const kit::Probe text = probe("setup.noteText");
    EXPECT_TRUE(text.truncated);
    // Scaling the title's line height by 13 / 13.5 estimates one line of the note, and twice that
    // is the two lines left of three. The tolerance of 2 points allows for line heights that do
    // not scale exactly with the font size.
    EXPECT_NEAR(text.global.height(), 2 * frameOf("setup.noteTitle").height() * 13 / 13.5, 2);
    showCard(R"({"step":"done","noteText":"Hello"})");
    // With no title there is no first character, and the avatar shows a bullet in its place.
    EXPECT_EQ(textOf("setup.avatar"), "•");
    EXPECT_TRUE(texts().contains(" · ")) << "an empty title and app leave the middle dot";
}

}  // namespace
}  // namespace ostrel
