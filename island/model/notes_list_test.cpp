// Tests of the notifications list: opening, closing, clearing with undo and opening on the computer.
#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {
// Follows a note from its key through the panel and out to the host, with the virtual clock
// standing in for the animation and undo delays. This control character splits a key into base and
// line: the base of "t" + line + "0" is "t". The tests build keys with it to show that several
// lines count as one card, and that events carry the base key alone.
const QString line = QString(QChar(1));
}  // namespace

TEST_F(ModelTest, OpeningTheListTakesTheKeyboard) {
    m->fanApp = QString("A");
    m->replyKey = QString("k");
    m->notesPull = 30;
    m->openNotes();
    EXPECT_TRUE(m->notesOpen);
    EXPECT_FALSE(m->fanApp);
    EXPECT_FALSE(m->replyKey);
    EXPECT_EQ(m->notesPull, 0);
    // The full list is compared, so the order of the effects matters as well.
    EXPECT_EQ(fx.calls, (QStringList{"sound open 0 1", "takeKeys true", "escKey true"}));
}

TEST_F(ModelTest, ListDoesNotOpenDuringTheIntroAndOpensSearchInTheMacOnlyEdition) {
    m->intro = QString("Hello");
    m->openNotes();
    EXPECT_FALSE(m->notesOpen);
    EXPECT_TRUE(fx.calls.isEmpty());

    m->intro = std::nullopt;
    // TearDown puts this global back.
    macOnly = true;
    m->openNotes();
    EXPECT_FALSE(m->notesOpen);
    EXPECT_TRUE(m->searchOpen);
}

TEST_F(ModelTest, ClosingKeepsTheOpenGroupWhileItAnimatesOut) {
    m->openNotes();
    m->fanApp = QString("A");
    m->replyKey = QString("k");
    m->typing = true;
    forget();
    m->closeNotes();
    EXPECT_FALSE(m->notesOpen);
    EXPECT_FALSE(m->typing);
    EXPECT_EQ(fx.calls, (QStringList{"escKey false", "takeKeys false"}));
    // 0.3 s is inside the 0.35 s of the closing animation; the next step brings it to 0.4 s.
    advance(0.3);
    EXPECT_EQ(m->fanApp.get(), QString("A"));
    advance(0.1);
    EXPECT_FALSE(m->fanApp);
    EXPECT_FALSE(m->replyKey);
}

TEST_F(ModelTest, ClearingACardClearsAllItsLinesWithOneEvent) {
    m->setNotes({noteOf("A", "t" + line + "0"), noteOf("A", "t" + line + "1"), noteOf("A", "u")});
    m->fanApp = QString("A");
    // Passes an element of the list that is being cleared, and a line other than the first.
    m->clearNote(m->notes->at(1));
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "clear"}, {"key", "t"}}}));
    EXPECT_EQ(keysOf(m->notes), QStringList{"u"});
    EXPECT_EQ(fx.sounds(), QStringList{"sound close 0 0.6"});
    EXPECT_EQ(m->fanApp.get(), QString("A")) << "the group still has a card";

    // The host still lists the cleared lines for a while.
    m->setNotes({noteOf("A", "t" + line + "0"), noteOf("A", "t" + line + "1"), noteOf("A", "u")});
    EXPECT_EQ(keysOf(m->notes), QStringList{"u"});
}

TEST_F(ModelTest, ClearingAGroupSendsOneEventPerBaseKey) {
    m->setNotes({noteOf("A", "a" + line + "0"), noteOf("A", "a" + line + "1"), noteOf("A", "b"),
                 noteOf("A", "c"), noteOf("B", "d")});
    m->fanApp = QString("A");
    m->clearApp("A");
    QStringList cleared;
    for (const QJsonObject& e : sent) {
        EXPECT_EQ(e["e"].toString(), "clear");
        cleared << e["key"].toString();
    }
    // Sorted, so the test does not fix the order in which the cards are reported.
    cleared.sort();
    EXPECT_EQ(cleared, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(keysOf(m->notes), QStringList{"d"});
    EXPECT_FALSE(m->fanApp);
}

TEST_F(ModelTest, ClearAllWaitsFourSecondsForAnUndo) {
    QList<NoteInfo> five;
    for (int i = 0; i < 5; ++i) five << noteOf("A", QString::number(i));
    m->setNotes(five);
    m->openNotes();
    forget();

    m->clearAll();
    EXPECT_EQ(m->cleared.get(), 5);
    advance(3);
    m->undoClear();
    EXPECT_FALSE(m->cleared);
    // Eight seconds after the first clearAll, well past its four; an undo that left the timer
    // running would have sent the event.
    advance(5);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(m->notes->size(), 5);
    EXPECT_EQ(fx.sounds(), (QStringList{"sound close 0 1", "sound tick 0 0.6"}));

    m->clearAll();
    // 3.9 s and then 4.1 s put the deadline between the two checks.
    advance(3.9);
    EXPECT_TRUE(sent.isEmpty());
    advance(0.2);
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "clearAll"}}}));
    EXPECT_TRUE(m->notes->isEmpty());
    EXPECT_FALSE(m->cleared);
    // The commit from the timer closes the panel too.
    EXPECT_FALSE(m->notesOpen);

    m->setNotes(five);  // the host has not caught up yet
    EXPECT_TRUE(m->notes->isEmpty());
}

TEST_F(ModelTest, ClosingTheListCommitsAPendingClearAllAtOnce) {
    m->setNotes({noteOf("A", "1"), noteOf("A", "2")});
    m->openNotes();
    m->clearAll();
    advance(1);
    m->closeNotes();
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "clearAll"}}}));
    // Runs past the original deadline to show that the early commit also stopped the timer.
    advance(5);
    EXPECT_EQ(sent.size(), 1);
    m->clearAll();  // nothing left to clear
    EXPECT_FALSE(m->cleared);
}

TEST_F(ModelTest, OpeningOnTheComputerSendsTheBaseKeyAndCloses) {
    // A key with a line part, so the event shows that the line is cut off.
    m->setNotes({noteOf("A", "k" + line + "2")});
    m->openNotes();
    m->openNoteOnMac(m->notes->first());
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "openOnMac"}, {"key", "k"}}}));
    EXPECT_FALSE(m->notesOpen);
}
