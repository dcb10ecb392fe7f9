// Tests of opening and closing search, arming it, and the three ways of sending things away.
#include <functional>

#include "island/model/model_fixture.h"

using namespace ostrel;

// Exercises the ways a panel opens and goes away: search, the pull that arms it, Escape, a click
// outside and an upward push. Each of them picks what to close from the same few fields, chiefly
// searchOpen, notesOpen, note, typing and hover, so the tests set these and check which one gives
// way. Recorded effects show who holds the keyboard, and the virtual clock runs the arming and
// clear-all timers.
TEST_F(ModelTest, SearchDoesNotOpenOverSetupOrTheIntro) {
    m->setup = SetupInfo{};
    m->openSearch();
    // Setup is lifted before the intro is set, so each of them has to block search alone.
    m->setup = std::nullopt;
    m->intro = QString("Hi");
    m->openSearch();
    EXPECT_FALSE(m->searchOpen);
    EXPECT_TRUE(fx.calls.isEmpty());
}

TEST_F(ModelTest, OpeningSearchHidesTheListWithoutCommittingAClearAll) {
    m->setNotes({noteOf("A", "1")});
    m->openNotes();
    m->clearAll();
    m->replyKey = QString("1");
    m->typing = true;
    m->query = "old";
    m->sel = 3;
    // Forgets the records but leaves the clear-all timer running.
    forget();
    m->openSearch();
    EXPECT_TRUE(m->searchOpen);
    EXPECT_FALSE(m->notesOpen);
    EXPECT_FALSE(m->replyKey);
    EXPECT_FALSE(m->typing);
    EXPECT_EQ(m->query.get(), "");
    EXPECT_EQ(m->sel, 0);
    EXPECT_EQ(fx.calls, (QStringList{"sound open 0 1", "takeKeys true", "escKey true"}));
    EXPECT_TRUE(sent.isEmpty());
    // The list is already hidden by now, so the commit does not depend on it being open.
    advance(4.1);  // the clear-all runs out on its own timer
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "clearAll"}}}));
}

TEST_F(ModelTest, ClosingSearchGivesTheKeysBackEvenWhenClosed) {
    m->closeSearch();
    EXPECT_EQ(fx.calls, (QStringList{"escKey false", "takeKeys false"}));
    m->toggleSearch();
    EXPECT_TRUE(m->searchOpen);
    // Closing leaves the query as it is; the reset happens on the next open.
    m->query = "kept";
    m->toggleSearch();
    EXPECT_FALSE(m->searchOpen);
    EXPECT_EQ(m->query.get(), "kept");
}

TEST_F(ModelTest, PullArmsSearchOnceAfterItsHold) {
    m->armSearch(true);
    advance(0.2);
    // A second call while the timer runs must not restart it. Search arms between 0.3 and 0.4 s
    // after the first call; a restart would have only 0.2 s on the clock at the last step.
    m->armSearch(true);
    advance(0.1);
    EXPECT_FALSE(m->searchArmed);
    advance(0.1);
    EXPECT_TRUE(m->searchArmed);
    EXPECT_EQ(fx.sounds(), QStringList{"sound tick 0 1"});
    // Already armed, so there is no new timer and no second tick.
    m->armSearch(true);
    advance(1);
    EXPECT_EQ(fx.sounds().size(), 1);

    m->armSearch(false);
    EXPECT_FALSE(m->searchArmed);
    m->armSearch(true);
    advance(0.3);
    // Let go at 0.3 s, before the hold is over, which cancels the pending arming.
    m->armSearch(false);
    advance(1);
    EXPECT_FALSE(m->searchArmed);
}

TEST_F(ModelTest, EscapeEndsReplyModeThenClosesTheList) {
    m->openNotes();
    m->replyKey = QString("k");
    m->typing = true;
    m->escPressed();
    EXPECT_FALSE(m->replyKey);
    EXPECT_FALSE(m->typing);
    EXPECT_TRUE(m->notesOpen);
    m->escPressed();
    EXPECT_FALSE(m->notesOpen);
    forget();
    // With no list open Escape falls through to closeSearch, which gives the keys back even though
    // search is closed.
    m->escPressed();
    EXPECT_EQ(fx.calls, (QStringList{"escKey false", "takeKeys false"}));
}

// The order of the checks decides the mixed rows: setup blocks even an open search, and search
// ignores typing, while typing protects the list.
TEST_F(ModelTest, WhatAClickOutsideMayDismiss) {
    struct Case {
        const char* name;
        std::function<void(Island&)> set;
        bool dismissable;
    };
    const QList<Case> cases{
        {"nothing", [](Island&) {}, false},
        {"search while typing",
         [](Island& m) {
             m.searchOpen = true;
             m.typing = true;
         },
         true},
        {"search during setup",
         [](Island& m) {
             m.searchOpen = true;
             m.setup = SetupInfo{};
         },
         false},
        {"list", [](Island& m) { m.notesOpen = true; }, true},
        {"list while typing",
         [](Island& m) {
             m.notesOpen = true;
             m.typing = true;
         },
         false},
        {"untouched banner", [](Island& m) { m.note = noteOf("A", "k"); }, false},
        {"touched banner",
         [](Island& m) {
             m.note = noteOf("A", "k");
             m.noteTouched = true;
         },
         true},
        {"hover", [](Island& m) { m.hover = true; }, true},
        {"hover over an untouched banner",
         [](Island& m) {
             // Hover alone could be dismissed, but a banner nobody has touched holds it back.
             m.hover = true;
             m.note = noteOf("A", "k");
         },
         false},
    };
    for (const Case& c : cases) {
        Island fresh;
        c.set(fresh);
        EXPECT_EQ(fresh.dismissable(), c.dismissable) << c.name;
    }
}

TEST_F(ModelTest, DismissingDropsOnlyATouchedBannerAndKeepsPinnedHover) {
    m->showNote(noteOf("A", "k"));
    m->hover = true;
    // An untouched banner ends the call early, so hover stays set as well.
    m->dismissAll();
    EXPECT_TRUE(m->note);
    m->noteTouched = true;
    m->dismissAll();
    EXPECT_FALSE(m->note);
    EXPECT_FALSE(m->hover);

    m->hover = true;
    // The pin is checked for plain hover, after the banner is gone; a touched banner above cleared
    // hover without asking for it.
    m->pinHover = true;
    m->dismissAll();
    EXPECT_TRUE(m->hover);
    m->pinHover = false;
    m->dismissAll();
    EXPECT_FALSE(m->hover);

    m->openNotes();
    // Typing protects the open list, and the call does not fall through to the rules below it.
    m->typing = true;
    m->dismissAll();
    EXPECT_TRUE(m->notesOpen);
    m->typing = false;
    m->dismissAll();
    EXPECT_FALSE(m->notesOpen);
}

TEST_F(ModelTest, PushingUpHidesTransientContentButNotSearch) {
    // Opened first, so that everything after it piles up over an open search.
    m->openSearch();
    m->showToast("i", "t", "s");
    m->askShot(QUrl("file:///tmp/a.png"), false, true);
    m->showHud("volume", 0.3, false);
    m->showNote(noteOf("A", "k"));
    m->hover = true;
    // Written directly, because hideAll clears the field whether or not a live entry matches it.
    m->liveFlash = QString("x");
    m->hideAll();
    EXPECT_TRUE(m->searchOpen);
    EXPECT_FALSE(m->toast);
    EXPECT_FALSE(m->shotAsk);
    EXPECT_FALSE(m->hud);
    EXPECT_FALSE(m->note);
    EXPECT_FALSE(m->hover);
    EXPECT_FALSE(m->liveFlash);
    // Dropping the prompt must stop its timer too, or it would fire later for a prompt that is
    // gone.
    EXPECT_FALSE(m->shotTimer.active());
}
