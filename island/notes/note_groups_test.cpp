// Groups in the list: stacks with slabs and a count, fanning out and folding back, row taps and
// clearing a group.
#include "island/notes/notes_fixture.h"

using namespace ostrel;

namespace {

// Stands between a note's base key and its suffix. Events to the phone carry the base key alone,
// which the tests below check with "x" and "m".
const QChar line(1);
// Stands between the app and the conversation title in the group key of an answerable note.
const QChar title(2);

// The cases run on either side of each step: one note is a plain card, the second adds the badge
// and a slab, the third adds the last slab, and six look like three except for the number.
TEST_F(NotesTest, AStackShowsItsFrontCardWithSlabsAndTheCount) {
    struct Case {
        int notes;
        bool slab1, slab2;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {6, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        m->notes = notesOf("A", c.notes);
        showList();
        EXPECT_TRUE(present("card:A0"));
        EXPECT_FALSE(present("card:A1"));
        EXPECT_EQ(present("slab1"), c.slab1);
        EXPECT_EQ(present("slab2"), c.slab2);
        EXPECT_EQ(present("card.badge:A0"), c.notes > 1);
        if (c.notes > 1) {
            EXPECT_EQ(text("card.badge:A0"), QString::number(c.notes));
        }
        if (c.slab2) {
            // Each slab 9 points narrower on either side than the one above it.
            const QRectF card = frameOf("card:A0"), s1 = frameOf("slab1"), s2 = frameOf("slab2");
            EXPECT_EQ(s1.top(), card.bottom());
            EXPECT_EQ(s1.height(), 7);
            EXPECT_EQ(s1.left() - card.left(), 9);
            EXPECT_EQ(s2.top(), s1.bottom());
            // Measured from the card, not from the first slab: 18 is the second slab's own inset.
            EXPECT_EQ(s2.left() - card.left(), 18);
        }
    }
}

// Group A can be answered and has a title, so its key has two parts. B is not answerable, and its
// key and header are just the app's name.
TEST_F(NotesTest, ATapFansTheStackOutAndShowLessFoldsIt) {
    m->notes = notesOf("A", 3, true, "Crew") + notesOf("B", 2);
    const QString a = "A" + QString(title) + "Crew";
    // A reply field is set open beforehand so that the tap can be seen to close it. With three
    // notes the tap must fan the stack, not toggle the field.
    m->replyKey = QString("A0");
    showList();
    // Drops the sounds and messages recorded so far, so the check below counts the tick of this
    // tap alone.
    forget();
    tapRow("A0");
    EXPECT_EQ(m->fanApp.get(), a);
    EXPECT_FALSE(m->replyKey);
    EXPECT_EQ(fx.sounds(), QStringList{"sound tick 0 0.5"});
    EXPECT_EQ(text("group.title"), QString("Crew \u00B7 A"));
    // The header with its 3 points below, then every card 5 points under the last; the count and
    // slabs are gone.
    double y = frameOf("group.header").bottom();
    for (const char* key : {"A0", "A1", "A2"}) {
        EXPECT_NEAR(frameOf(QString("card:") + key).top(), y + 5, 0.01) << key;
        y = frameOf(QString("card:") + key).bottom();
    }
    EXPECT_FALSE(present("card.badge:A0"));
    EXPECT_FALSE(present("card.badge:A1"));

    tapRow("B0");  // fanning another group folds the first
    EXPECT_EQ(m->fanApp.get(), QString("B"));
    EXPECT_FALSE(present("card:A1"));
    EXPECT_EQ(text("group.title"), "B");

    forget();
    tap("group.showLess");
    EXPECT_FALSE(m->fanApp);
    EXPECT_FALSE(present("group.header"));
    EXPECT_FALSE(present("card:B1"));
    // The folded row is built with the real count again, so the badge returns.
    EXPECT_EQ(text("card.badge:B0"), "2");
    EXPECT_EQ(fx.sounds(), QStringList{"sound tick 0 0.5"});
}

// The fan is set directly because a lone card does not fan on a tap; group() draws the header for
// any open key, even with one note. In the second case the separator stays in the key although the
// title is empty, and the header then starts with the dot.
TEST_F(NotesTest, AnOpenGroupIsTitledByItsFirstNote) {
    struct Case {
        const char* name;
        QList<NoteInfo> notes;
        QString fan;
        QString want;
    } cases[] = {
        {"answerable", {noteOf("Chat", "a", true, "Crew")}, "Chat" + QString(title) + "Crew", "Crew \u00B7 Chat"},
        {"answerable without a title", {noteOf("Chat", "a", true, "")}, "Chat" + QString(title), " \u00B7 Chat"},
        {"not answerable", {noteOf("Mail", "a", false, "Landlord")}, "Mail", "Mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->notes = c.notes;
        m->fanApp = c.fan;
        showList();
        EXPECT_EQ(text("group.title"), c.want);
    }
}

// Neither note has others in its group, so rowTap skips the fan and goes by whether the note can
// be answered.
TEST_F(NotesTest, ASingleCardOpensItsReplyFieldOrTheNoteOnTheComputer) {
    m->notes = QList<NoteInfo>{noteOf("Chat", "c", true), noteOf("Mail", "m" + QString(line) + "1")};
    m->openNotes();
    showList();
    forget();
    tapRow("c");
    EXPECT_EQ(m->replyKey.get(), QString("c"));
    EXPECT_TRUE(present("reply.row:c"));
    tapRow("c");
    EXPECT_FALSE(m->replyKey);
    // The tick belongs to fanning and folding; opening or closing a reply field is silent.
    EXPECT_TRUE(fx.sounds().isEmpty());

    tapRow("m" + QString(line) + "1");
    // The suffix is cut from the key before sending: "m", the separator and "1" go out as "m".
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "openOnMac"}, {"key", "m"}}}));
    EXPECT_FALSE(m->notesOpen);
}

// Two of the four notes in A share the base key "x", so four notes leave the list but three events
// go out. The note in B stays.
TEST_F(NotesTest, ClearingAGroupSendsOneEventPerBaseKey) {
    m->notes = QList<NoteInfo>{noteOf("A", "x" + QString(line) + "0"), noteOf("A", "x" + QString(line) + "1"),
                               noteOf("A", "y"), noteOf("A", "z"), noteOf("B", "b")};
    // The clear button sits in the header, which is drawn only while the group is open.
    m->fanApp = QString("A");
    showList();
    tap("group.clear");
    QStringList keys;
    for (const QJsonObject& e : sent) {
        EXPECT_EQ(e.value("e"), "clear");
        keys << e.value("key").toString();
    }
    // Sorting keeps the test independent of the order in which the events are sent.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"x", "y", "z"}));
    EXPECT_EQ(keysOf(m->notes), QStringList{"b"});
    EXPECT_FALSE(m->fanApp);
}

// Calls the static function directly, so no list or model is needed. Index 6 shows that the scale
// stops at 1 - 0.04 * 4 = 0.84 while offset and delay go on growing, to -60 * 6 = -360 and 0.035 *
// 6 = 0.21.
TEST(FanTransition, LaterCardsComeFromHigherUpBehindTheFirst) {
    const kit::Transition first = NotesView::fanTransition(0);
    EXPECT_EQ(first.insertion.opacity, 1);
    EXPECT_EQ(first.insertion.offsetY, 0);
    struct Case {
        int index;
        double scale, offset, delay;
    } cases[] = {{1, 0.96, -60, 0.035}, {4, 0.84, -240, 0.14}, {6, 0.84, -360, 0.21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const kit::Transition t = NotesView::fanTransition(c.index);
        EXPECT_EQ(t.insertion.opacity, 0);
        EXPECT_NEAR(t.insertion.scale, c.scale, 1e-9);
        EXPECT_EQ(t.insertion.anchor, kit::UnitPoint::top);
        EXPECT_EQ(t.insertion.offsetY, c.offset);
        EXPECT_NEAR(t.insertionAnimation.delaySeconds, c.delay, 1e-9);
        EXPECT_EQ(t.removal.offsetY, c.offset);
        // A delay here would make the cards fold one by one.
        EXPECT_EQ(t.removalAnimation.delaySeconds, 0);
    }
}

}  // namespace
