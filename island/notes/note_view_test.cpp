// The banner: its drags at their thresholds with their sounds, the reply, the tap, the stack and the
// cut texts, driven by synthetic input on the virtual clock.
#include "island/notes/note_view.h"

#include <QJsonObject>

#include "island/blocks/island_shape.h"
#include "island/blocks/view_fixture.h"

namespace ostrel {
namespace {

using namespace kit;
using M = Island::Mode;

// Has to be too long for the two lines of the closed banner; the peek cases depend on it being
// cut.
const QString longText = QStringLiteral(
    "Hi! Your table for 4 is booked for Friday at 8 pm. We kept the window seats for you. Parking is behind "
    "the "
    "building, and the side door is open after 7. Reply here if anything changes, and see you then.");

// Fills just the fields these tests look at. The key matters most: it turns up again in the cut
// keys, in the stack's row tags and in the events sent.
NoteInfo note(const QString& key, const QString& title, const QString& text, bool reply = false,
              const QString& app = QStringLiteral("Messages")) {
    NoteInfo n;
    n.key = key;
    n.app = app;
    n.title = title;
    n.text = text;
    n.reply = reply;
    return n;
}

class NoteViewTest : public ViewTest {
protected:
    // Presents the note on a fresh model and shows the banner as the island fits it.
    void presentNote(const NoteInfo& n) {
        // The stage goes first because its views hold the address of the old model, which the next
        // line destroys.
        stage.reset();
        m = std::make_unique<Island>();
        // The recorder must be in place before the note is shown, or the model would have no
        // effects to play through.
        m->useEffects(&fx);
        m->showNote(n);
        show([this] {
            const View banner = View(NoteView{*m}).padding(topEdge, m->contentTop() + 4);
            return Fit(banner, M::note, *m, 1000).frame(440, unset, Alignment::top);
        });
        settle();
        // Clears what the presentation itself caused, so each test counts its own sounds and
        // messages.
        forget();
    }
    // This is the height the model asks for, not one measured from the drawn view.
    double islandHeight() { return m->size(M::note).height(); }

    // Drags from the banner's title by dy and lets go; the finger's last 40 ms set the predicted end.
    void drag(double dy, double predicted, const std::function<void()>& midway = {}) {
        // The title is there in both the closed and the opened form, so the same grip works for
        // every case.
        const QPointF from = frameOf(QStringLiteral("banner.title")).center();
        const QPointF to = from + QPointF(0, dy);
        // Works back from the wanted prediction, taken as half a second of travel at the release
        // speed. For 20 points with a predicted end of 120 that is 200 points a second, so the
        // finger is at 12 and reaches 20 in the last 40 ms.
        const double speed = (predicted - dy) / 0.5;
        stage->pointerDown(from);
        advance(0.2);
        stage->pointerMove(to - QPointF(0, speed * 0.04));
        advance(0.04);
        stage->pointerMove(to);
        // The finger is still down here, so the callback sees the state during the drag and not
        // after the release.
        if (midway) midway();
        if (speed == 0) advance(0.2);  // a finger at rest carries no speed into the release
        stage->pointerUp(to);
    }
    // Press and release share one point, so the drag's minimum distance is not reached and the
    // banner takes it as a tap.
    void click(const QString& tag) {
        const QPointF at = frameOf(tag).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // All characters but the space are sent as the A key with their own text, so the field must go
    // by the text of the event and not by its key code.
    void type(const QString& text) {
        for (QChar c : text) stage->key(c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
    }
};

// The cases sit on both sides of each limit: 40 and 41 down, 22 and 23 up. Others pass on speed
// alone, such as 10 up with a predicted end of -70, which is beyond -60. The case with 40 and 90
// meets both peek limits exactly and still falls back.
TEST_F(NoteViewTest, DragsPeekOpenCloseAndDismissAtTheirThresholds) {
    struct Case {
        const char* name;
        bool cut, opened;
        double dy, predicted;
        QStringList sounds;
        bool kept, openAfter;
    };
    const QString open = QStringLiteral("sound open 0 0.6");
    // The last number tells the two closings apart: 0.6 for an opened banner that folds, 1 for a
    // closed one that is dismissed.
    const QString closeOpened = QStringLiteral("sound close 0 0.6");
    const QString dismiss = QStringLiteral("sound close 0 1");
    const Case cases[] = {
        {"a short peek falls back", true, false, 30, 30, {}, true, false},
        {"a peek of exactly 40 falls back", true, false, 40, 90, {}, true, false},
        {"a peek past 40 stays open", true, false, 41, 41, {open}, true, true},
        {"a short peek flung past 90 opens", true, false, 20, 120, {open}, true, true},
        {"a closed banner flicked up goes", false, false, -10, -70, {dismiss}, false, false},
        {"lifted 20 with a slow end it stays", false, false, -20, -50, {}, true, false},
        {"lifted exactly 22 it stays", false, false, -22, -22, {}, true, false},
        {"lifted 23 it goes", false, false, -23, -23, {dismiss}, false, false},
        {"an opened banner flicked up closes", true, true, -30, -80, {closeOpened}, true, false},
        {"a banner that fits does not peek", false, false, 50, 50, {}, true, false},
    };
    for (const Case& c : cases) {
        // Every case gets a new model and stage, so a banner dismissed in one case does not affect
        // the next.
        presentNote(note(QStringLiteral("k"), QStringLiteral("Corner Caf\u00E9"),
                         c.cut ? longText : QStringLiteral("Table for 4")));
        // Whether the text is cut decides between a peek and a small give, so the case means
        // nothing if the text did not clamp as planned.
        ASSERT_EQ(NoteView::cardCut(*m, *m->note), c.cut) << c.name;
        if (c.opened) {
            // Opened directly and not by a drag, which would add its own opening sound to the
            // record.
            m->noteOpen = true;
            settle();
        }
        drag(c.dy, c.predicted);
        advance(0.5);  // the fall back to the closed form lands 0.4 s after the release
        settle();
        EXPECT_EQ(fx.sounds(), c.sounds) << c.name;
        EXPECT_EQ(m->note.get().has_value(), c.kept) << c.name;
        // After a dismissal there is no note whose form could be checked.
        if (c.kept) {
            EXPECT_EQ(bool(m->noteOpen), c.openAfter) << c.name;
        }
        // Whatever the outcome, the drag must leave nothing behind in the model, or the next one
        // would start from a shifted state.
        EXPECT_EQ(m->notePull, 0) << c.name;
        EXPECT_EQ(m->noteHold, 0) << c.name;
        EXPECT_FALSE(m->notePeek) << c.name;
        EXPECT_TRUE(sent.isEmpty()) << c.name << ": a drag is not a tap";
    }
}

TEST_F(NoteViewTest, APeekGrowsTheIslandWithTheFingerAndShowsTheWholeText) {
    const QString longer = longText + QStringLiteral(" ") + longText;
    presentNote(note(QStringLiteral("k"), QStringLiteral("Corner Caf\u00E9"), longer));
    const double closed = islandHeight();
    drag(30, 30, [&] {
        // Settling with the finger down lets the growth finish while the peek lasts.
        settle();
        // The note counts as open during the peek, although letting go at 30 will fold it again.
        EXPECT_TRUE(m->noteOpen);
        // The island follows one to one: 30 points down add 30 points of height.
        EXPECT_NEAR(islandHeight(), closed + 30, 1e-9);
        EXPECT_EQ(probe(QStringLiteral("banner.text")).text, longer);
        EXPECT_FALSE(probe(QStringLiteral("banner.text")).truncated);
        EXPECT_FALSE(present(QStringLiteral("banner.hint")));
    });
}

TEST_F(NoteViewTest, TheBannerGivesAndLiftsUnderTheFinger) {
    presentNote(note(QStringLiteral("k"), QStringLiteral("Quill"), QStringLiteral("hi there")));
    const double top = frameOf(QStringLiteral("banner")).top();
    const double closed = islandHeight();
    // The give is 0.12 of the drag, so 50 points move the banner 6. The text fits, so there is no
    // peek.
    drag(50, 50, [&] { EXPECT_NEAR(frameOf(QStringLiteral("banner")).top(), top + 6, 1e-9); });
    settle();
    EXPECT_NEAR(frameOf(QStringLiteral("banner")).top(), top, 1e-9) << "springs back";

    // The checks run before the release, which will dismiss the banner: the predicted end of -10
    // would not do it, but the distance of 80 does.
    drag(-80, -10, [&] {
        settle();
        // 80 * 0.35 = 28 points of lift, and 1 - 28 / 80 = 0.65 of opacity. The island itself
        // loses 64 points, 0.8 of the pull.
        EXPECT_NEAR(frameOf(QStringLiteral("banner")).top(), top - 28, 1e-9);
        EXPECT_NEAR(probe(QStringLiteral("banner")).opacity, 0.65, 1e-9);
        EXPECT_NEAR(islandHeight(), closed - 64, 1e-9);
    });
}

TEST_F(NoteViewTest, AReplyIsTrimmedSentConfirmedAndEndsTheBanner) {
    presentNote(note(QStringLiteral("k1"), QStringLiteral("Quill"), QStringLiteral("hi there"), true));
    click(QStringLiteral("banner.reply.field"));
    EXPECT_TRUE(m->typing);
    EXPECT_TRUE(fx.calls.contains(QStringLiteral("takeKeys true")));
    EXPECT_TRUE(sent.isEmpty()) << "a click in the field is not a banner tap";

    // A reply of spaces counts as empty: Return sends nothing and leaves both the banner and the
    // typed text.
    type(QStringLiteral("   "));
    stage->key(Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(probe(QStringLiteral("banner.reply.field")).text, QStringLiteral("   ")) << "the text stays";
    EXPECT_TRUE(m->note);

    // Selects the three spaces left in the field, so the next characters replace them.
    stage->key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("  hi"));
    stage->inputMethod(QStringLiteral("\t"));  // a tab the field received from the input method
    // The field now holds two spaces, "hi" and a tab. The event below carries "hi", so both ends
    // are trimmed and not spaces alone.
    stage->key(Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QJsonObject{{"e", "reply"}, {"key", "k1"}, {"text", "hi"}}));
    EXPECT_EQ(fx.sounds(), QStringList{QStringLiteral("sound sent 0.6 1")});
    EXPECT_FALSE(m->note);
    EXPECT_FALSE(m->typing);
    ASSERT_TRUE(m->toast);
    EXPECT_EQ(m->toast->icon, QStringLiteral("checkmark"));
    EXPECT_EQ(m->toast->title, QStringLiteral("Sent from your phone"));
    EXPECT_EQ(m->toast->sub, QStringLiteral("\u201Chi\u201D"));
    // The two steps stand on either side of 1.8 s: the toast is still there at 1.79 and gone at
    // 1.81.
    advance(1.79);
    EXPECT_TRUE(m->toast);
    advance(0.02);
    EXPECT_FALSE(m->toast);
}

TEST_F(NoteViewTest, ATapOpensTheNoteByItsFullKeyAndDropsTheTypedText) {
    // The escape takes four digits, so this is "k1", the character U+0001 and the digit 1. The
    // event must carry all of it.
    const QString key = QStringLiteral("k1\u00011");
    presentNote(note(key, QStringLiteral("Quill"), QStringLiteral("hi there"), true));
    click(QStringLiteral("banner.reply.field"));
    type(QStringLiteral("on my way"));
    // The title lies outside the field, so this click is a banner tap. The single event shows that
    // the typed text is not sent as a reply.
    click(QStringLiteral("banner.title"));
    EXPECT_EQ(sent, QList<QJsonObject>{(QJsonObject{{"e", "openNote"}, {"key", key}})});
    EXPECT_FALSE(m->note);
    EXPECT_FALSE(m->typing);
    EXPECT_TRUE(fx.sounds().isEmpty());
    settle();
    // The model has no note any more; the text comes from the copy the banner keeps of the last
    // one it drew.
    EXPECT_EQ(probe(QStringLiteral("banner.title")).text, QStringLiteral("Quill")) << "drawn while it leaves";
}

// Three notes of one app arrive in turn, so the last one is shown and the two before it form the
// stack.
TEST_F(NoteViewTest, TheStackOpensAndARowOpensItsOwnNote) {
    presentNote(note(QStringLiteral("a"), QStringLiteral("Family"), QStringLiteral("Mum: Sunday?"), false,
                     "WhatsApp"));
    m->showNote(note(QStringLiteral("b"), QStringLiteral("Family"), QStringLiteral("Dad: the roast"), false,
                     "WhatsApp"));
    m->showNote(
        note(QStringLiteral("c"), QStringLiteral("Family"), QStringLiteral("Mum: 7:30"), false, "WhatsApp"));
    settle();
    forget();
    EXPECT_EQ(probe(QStringLiteral("banner.more")).text, QStringLiteral("2 more from WhatsApp"));
    EXPECT_FALSE(present(QStringLiteral("banner.stack")));

    click(QStringLiteral("banner.more"));
    settle();
    EXPECT_TRUE(m->stackOpen);
    EXPECT_EQ(fx.sounds(), QStringList{QStringLiteral("sound tick 0 0.5")});
    // The row's text is its title and its text, read one after the other.
    EXPECT_EQ(probe(QStringLiteral("stack.row.a")).text, QStringLiteral("FamilyMum: Sunday?"));
    EXPECT_EQ(frameOf(QStringLiteral("stack.row.a")).height(), 44);
    EXPECT_TRUE(present(QStringLiteral("stack.row.b")));
    EXPECT_FALSE(present(QStringLiteral("stack.row.c"))) << "the shown note is not a row";

    click(QStringLiteral("stack.row.a"));
    // The event names the row's note, not "c", which the banner was showing, and the whole banner
    // ends with it.
    EXPECT_EQ(sent, QList<QJsonObject>{(QJsonObject{{"e", "openNote"}, {"key", "a"}})});
    EXPECT_FALSE(m->note);
    settle();
    EXPECT_EQ(probe(QStringLiteral("banner.text")).text, QStringLiteral("Mum: 7:30")) << "the last note, while it leaves";
    EXPECT_FALSE(present(QStringLiteral("banner.more"))) << "the pill goes with the banner at once";
    EXPECT_FALSE(present(QStringLiteral("banner.stack")));
    advance(0.45);
    // The model keeps the stack for a moment after the note is gone and has emptied it 0.45 s
    // later, although the banner stopped drawing it at once.
    EXPECT_TRUE(m->stack->isEmpty());
}

TEST_F(NoteViewTest, CutTitlesAndTextsReachTheModelAndOfferThePeek) {
    struct Case {
        const char* name;
        QString title, text;
        QSet<QString> cut;
    };
    const QString longTitle =
        QStringLiteral("Corner Caf\u00E9, Harbour Street, table booking for Friday evening, four guests");
    const Case cases[] = {
        {"both fit", QStringLiteral("Quill"), QStringLiteral("hi there"), {}},
        {"the text is cut", QStringLiteral("Quill"), longText, {QStringLiteral("card:k")}},
        {"the title is cut", longTitle, QStringLiteral("hi there"), {QStringLiteral("title:k")}},
    };
    for (const Case& c : cases) {
        presentNote(note(QStringLiteral("k"), c.title, c.text));
        // Compares the whole set, so a title that fits must not be listed when just the text is
        // cut, nor the other way round.
        EXPECT_EQ(m->cutKeys.get(), c.cut) << c.name;
        // Either cut is enough for the hint, since the opened form shows more of both.
        EXPECT_EQ(present(QStringLiteral("banner.hint")), !c.cut.isEmpty()) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
