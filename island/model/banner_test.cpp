// Tests of the notification banner: stacking, the per-app queue, the dwell, the peek and the list.
#include <cmath>

#include "island/model/model_fixture.h"

using namespace ostrel;

using M = Island::Mode;

// Each case is checked one tick before the close and on it, so the banner closing early or late
// both fail.
TEST_F(ModelTest, DwellGrowsWithTheStackAndShrinksWhenOthersWait) {
    struct Case {
        int stacked;
        bool othersWait;
        double closesAt;  // the first 0.25 s tick after the dwell
    };
    // The dwell must be exceeded, not just reached, so a 4 s dwell closes at 4.25 s. Six stacked
    // notes would dwell 6.5 s but are capped at 5, hence 5.25 like three.
    for (const Case& c : {Case{1, false, 4.25}, Case{1, true, 3.25}, Case{3, false, 5.25},
                          Case{6, false, 5.25}, Case{3, true, 4.25}}) {
        SCOPED_TRACE(testing::Message() << c.stacked << " stacked, others wait " << c.othersWait);
        // A fresh model, so no stack, queue or timer carries over from the case before.
        m = std::make_unique<Island>();
        m->useEffects(&fx);
        for (int i = 0; i < c.stacked; ++i) m->showNote(noteOf("A", QString("a%1").arg(i)));
        // App A is on show, so this note waits in the queue and shortens the base dwell from 4 to
        // 3 s.
        if (c.othersWait) m->showNote(noteOf("B", "b"));
        advance(c.closesAt - 0.25);
        EXPECT_TRUE(m->note);
        advance(0.25);
        EXPECT_FALSE(m->note);
        EXPECT_EQ(m->mode(), M::idle);
        m.reset();
        advance(1);
    }
}

TEST_F(ModelTest, LookingAtTheBannerRestartsItsDwell) {
    m->showNote(noteOf("A", "a"));
    EXPECT_FALSE(m->noteTouched);
    m->hover = true;
    advance(10);
    EXPECT_TRUE(m->note);
    EXPECT_TRUE(m->noteTouched);
    m->hover = false;  // the last tick at 10 s started the dwell again
    // Exactly 4 s after the last hovered tick is still not more than the dwell; the next tick
    // closes the banner.
    advance(4);
    EXPECT_TRUE(m->note);
    advance(0.25);
    EXPECT_FALSE(m->note);
}

// a3 joins the banner on show although B and C are already waiting, and b2 joins the group of B
// ahead of C.
TEST_F(ModelTest, SameAppStacksOtherAppsWaitInArrivalGroups) {
    m->showNote(noteOf("A", "a1"));
    m->showNote(noteOf("A", "a2"));
    m->showNote(noteOf("B", "b1"));
    m->showNote(noteOf("C", "c1"));
    m->showNote(noteOf("A", "a3"));
    m->showNote(noteOf("B", "b2"));
    EXPECT_EQ(keysOf(m->stack), (QStringList{"a1", "a2", "a3"}));
    EXPECT_EQ(m->note->key, "a3");
    ASSERT_EQ(m->noteQueue->size(), 2);
    EXPECT_EQ(keysOf(m->noteQueue->at(0)), (QStringList{"b1", "b2"}));
    EXPECT_EQ(keysOf(m->noteQueue->at(1)), (QStringList{"c1"}));
    // One full sound for the new banner and a tick each for a2 and a3; the queued notes stay
    // silent.
    EXPECT_EQ(fx.sounds(), (QStringList{"sound note 0.5 1", "sound tick 0.6 0.55", "sound tick 0.6 0.55"}));
    EXPECT_EQ(m->shownCount, 3);

    // A's stack of three with others waiting: 3 + 1 s.
    advance(4.25);
    EXPECT_FALSE(m->note);
    EXPECT_EQ(keysOf(m->stack), (QStringList{"a1", "a2", "a3"})) << "kept while the next group waits";
    // The next group comes 0.32 s after the close, so 0.3 s is still inside the gap and the next
    // 0.05 s passes it.
    advance(0.3);
    EXPECT_FALSE(m->note);
    advance(0.05);
    EXPECT_EQ(m->note->key, "b2");
    EXPECT_EQ(keysOf(m->stack), (QStringList{"b1", "b2"}));
    // The two notes of B count only now, as their banner comes up.
    EXPECT_EQ(m->shownCount, 5);

    m->dropNote();
    advance(0.32);
    EXPECT_EQ(m->note->key, "c1");
    EXPECT_TRUE(m->noteQueue->isEmpty());
}

TEST_F(ModelTest, ArrivalInTheGapQueuesBehindTheWaitingGroups) {
    m->showNote(noteOf("A", "a1"));
    m->showNote(noteOf("B", "b1"));
    m->dropNote();
    advance(0.1);
    // No banner is up at this point, but b1 is waiting, so a2 has to queue although its own app
    // was the last on show.
    m->showNote(noteOf("A", "a2"));
    EXPECT_FALSE(m->note);
    // Now 0.35 s after the drop, past the 0.32 s gap.
    advance(0.25);
    EXPECT_EQ(m->note->key, "b1");
    m->dropNote();
    advance(0.32);
    EXPECT_EQ(m->note->key, "a2");
}

TEST_F(ModelTest, ClosingWithNothingWaitingKeepsTheStackBriefly) {
    m->showNote(noteOf("A", "a1"));
    m->typing = true;
    forget();
    m->dropNote();
    EXPECT_FALSE(m->typing);
    EXPECT_EQ(fx.calls, QStringList{"takeKeys false"});
    // The stack is emptied 0.45 s after the drop: 0.4 s is just before, and the next step reaches
    // 0.5 s.
    advance(0.4);
    EXPECT_EQ(m->stack->size(), 1);
    advance(0.1);
    EXPECT_TRUE(m->stack->isEmpty());
}

TEST_F(ModelTest, OpenListOnlyTicksAndSearchDoesNotStopTheBanner) {
    m->notesOpen = true;
    m->showNote(noteOf("A", "a1"));
    // With the list open the note is neither shown nor queued, so closing the list brings no late
    // banner.
    EXPECT_FALSE(m->note);
    EXPECT_TRUE(m->noteQueue->isEmpty());
    EXPECT_EQ(fx.sounds(), QStringList{"sound tick 0.6 0.55"});

    m->notesOpen = false;
    m->searchOpen = true;
    m->showNote(noteOf("A", "a2"));
    EXPECT_TRUE(m->note);
    // Search hides the banner, but the note is set and its dwell runs on as usual.
    EXPECT_EQ(m->mode(), M::search);
    forget();
    advance(4.25);
    EXPECT_FALSE(m->note);
    EXPECT_FALSE(fx.calls.contains("takeKeys false")) << "search keeps the keyboard";
}

TEST_F(ModelTest, PeekFollowsTheFingerWithARubberBand) {
    m->showNote(noteOf("A", "a1"));
    forget();
    m->peekNote(0);
    EXPECT_TRUE(m->noteOpen);
    EXPECT_EQ(m->noteClosedH, 112);
    EXPECT_EQ(m->noteHold, 112);
    // Set without animation, because the loop below expects that of every recorded update.
    kit::withoutAnimation([&] { m->measured.edit([](QHash<M, double>& h) { h[M::note] = 200; }); });
    // The closed 112 plus 128 makes 240, which is 40 above the measured 200, so the band adds 22 *
    // ln 2.
    m->peekNote(128);  // 40 past the open height
    EXPECT_NEAR(m->noteHold, 200 + 22 * std::log(2.0), 1e-9);
    // A pull upwards stays at the closed height and does not shrink the banner.
    m->peekNote(-30);
    EXPECT_EQ(m->noteHold, 112);
    for (const kit::Transaction& t : updates) EXPECT_TRUE(t.disablesAnimations);

    m->endPeek(true);
    EXPECT_EQ(m->noteHold, 0);
    EXPECT_TRUE(m->noteOpen);
    EXPECT_FALSE(m->notePeek);
    // With the hold back at 0, the measured open height counts again.
    EXPECT_EQ(m->size(M::note).height(), 200);
}

TEST_F(ModelTest, ClosingAPulledNoteReturnsToItsClosedHeight) {
    m->showNote(noteOf("A", "a1"));
    m->noteOpen = true;
    m->measured.edit([](QHash<M, double>& h) { h[M::note] = 220; });
    m->closePulledNote();  // no peek recorded a closed height: the notch height plus 80
    EXPECT_EQ(m->noteHold, 112);
    advance(0.4);
    EXPECT_FALSE(m->noteOpen);
    EXPECT_EQ(m->noteHold, 0);
    // The old 220 must be replaced, or the closed banner would go on using the open height.
    EXPECT_EQ(m->measured->value(M::note), 112);

    m->peekNote(50);
    m->endPeek(false);
    EXPECT_FALSE(m->notePeek);
    // The pull of 50 had stretched the banner past 112; letting go sends it back there.
    EXPECT_EQ(m->noteHold, 112);
}

TEST_F(ModelTest, HostListDropsHiddenKeysUntilTheHostForgetsThem) {
    m->hiddenKeys = {"x", "y"};
    m->fanApp = QString("Gone");
    m->replyKey = QString("y");
    // The host still lists x, so it stays hidden; y is gone, so its key is forgotten and the reply
    // to it ends. No note belongs to "Gone", so the fan closes.
    m->setNotes({noteOf("A", "x"), noteOf("A", "z")});
    EXPECT_EQ(keysOf(m->notes), QStringList{"z"});
    EXPECT_EQ(m->hiddenKeys, QSet<QString>{"x"});
    EXPECT_FALSE(m->fanApp);
    EXPECT_FALSE(m->replyKey);

    m->fanApp = QString("A");
    // Leaving x out once is what clears its hidden key, so the list after this shows it again.
    m->setNotes({noteOf("A", "z")});
    m->setNotes({noteOf("A", "x"), noteOf("A", "z")});
    EXPECT_EQ(keysOf(m->notes), (QStringList{"x", "z"}));
    EXPECT_EQ(m->fanApp.get(), QString("A"));
}

TEST_F(ModelTest, ListGroupsByAppOrConversation) {
    m->setNotes({noteOf("A", "1"), noteOf("B", "2", true, "Ann"), noteOf("A", "3"),
                 noteOf("B", "4", true, "Bo"), noteOf("B", "5", true, "Ann")});
    const QList<Island::NoteGroup> groups = m->noteGroups();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].app, "A");
    EXPECT_EQ(keysOf(groups[0].items), (QStringList{"1", "3"}));
    // Conversations of one app are split by joining app and name with character 2, so Ann and Bo
    // get separate groups while the plain notes of A share one.
    EXPECT_EQ(groups[1].app, QString("B") + QChar(2) + "Ann");
    EXPECT_EQ(keysOf(groups[1].items), (QStringList{"2", "5"}));
    EXPECT_EQ(keysOf(groups[2].items), QStringList{"4"});
}

TEST_F(ModelTest, CutReportsWaitForTheNextTurn) {
    m->setCut("card:k", true);
    // setCut() only posts the change, so nothing differs until the queue is drained.
    EXPECT_FALSE(m->cutKeys->contains("card:k"));
    drainMainQueue();
    EXPECT_TRUE(m->cutKeys->contains("card:k"));
    forget();
    m->setCut("card:k", true);  // already so
    drainMainQueue();
    // Delivers whatever is still pending, so the empty list below really means that nothing
    // changed.
    kit::flushChanges();
    EXPECT_TRUE(updates.isEmpty());
    m->setCut("card:k", false);
    drainMainQueue();
    EXPECT_TRUE(m->cutKeys->isEmpty());
}
